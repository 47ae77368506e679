// Changes that cannot be made leave the file as it was: a write that fails (through the engine's write
// step, and a real file-size limit in another process), a file this process may not write. And a
// change rewrites only the fields whose values changed: the others keep their bytes.
#include "DbfShared.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <limits>
#include <unistd.h>

using namespace db;
using namespace dbfkit;
using namespace dbftest;

namespace {

// A write step that fails write number failAt: with errno, or first short (half the bytes, or
// shortBytes of them) and then with errno at the rest. The writes after it go through (putting bytes
// back in place takes no new room on a full disk), unless always is set.
struct FailingStep {
    int failAt = 1;
    int error = ENOSPC;
    bool shortFirst = false;
    bool always = false;
    long long shortBytes = 0;
    int calls = 0;
    bool wentShort = false;
    long long operator()(int fd, const void* data, long long size, long long offset) {
        ++calls;
        const int last = failAt + (shortFirst ? 1 : 0);
        if (calls < failAt || (calls > last && !always))
            return pwrite(fd, data, static_cast<size_t>(size), offset);
        if (shortFirst && !wentShort && size > 1) {
            wentShort = true;
            return pwrite(fd, data, static_cast<size_t>(shortBytes ? shortBytes : size / 2), offset);
        }
        errno = error;
        return -1;
    }
};

// A write step for a file that refuses bytes from refusedFrom up to refusedTo (the end of the file's
// room under a file-size limit, or a part of it that cannot be written): a write reaching into them
// writes the bytes before them, then fails with EFBIG, as pwrite does past RLIMIT_FSIZE.
struct RefusingStep {
    long long refusedFrom = 0;
    long long refusedTo = std::numeric_limits<long long>::max();
    long long operator()(int fd, const void* data, long long size, long long offset) const {
        if (offset + size <= refusedFrom || offset >= refusedTo)
            return pwrite(fd, data, static_cast<size_t>(size), offset);
        if (offset < refusedFrom) return pwrite(fd, data, static_cast<size_t>(refusedFrom - offset), offset);
        errno = EFBIG;
        return -1;
    }
};

} // namespace

class TestDbfWrite : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A change of two questions through step is refused with error named and nothing else; the file
    // byte for byte as before and the table in memory with it; with pwrite back the same change goes.
    void refusedCleanly(const QString& change, DbfFile::WriteStep step, int error) {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("failed.dbf")));
        auto t = DbfTable::Open(file);
        const QByteArray before = ReadAll(file);
        const quint64 generation = t->Generation();
        auto run = [&] {
            if (change == "append") t->Append(Question(3.0, QStringLiteral("Trešais?")));
            if (change == "update") t->Update(1, Question(2.0, QStringLiteral("Mainīts?")));
            if (change == "delete") t->Delete(0);
        };
        {
            StepGuard guard;
            DbfFile::SetWriteStep(std::move(step));
            try {
                run();
                QFAIL("the change went through");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().endsWith(QStringLiteral("the change could not be written: ") +
                                              QString::fromLocal8Bit(strerror(error))),
                         qPrintable(e.Message()));
            }
        }
        QCOMPARE(ReadAll(file), before);
        QCOMPARE(t->LiveCount(), 2);
        QCOMPARE(t->Generation(), generation);
        QCOMPARE(t->Value(1, 1), QVariant(QStringLiteral("Otrais?")));
        QVERIFY(!t->Refresh());
        run();
        t.reset();
        auto again = DbfTable::Open(file);
        QCOMPARE(again->LiveCount(), change == "append" ? 3 : change == "delete" ? 1 : 2);
        if (change == "update") QCOMPARE(again->Value(1, 1), QVariant(QStringLiteral("Mainīts?")));
    }

private slots:
    void initTestCase() {
        initTestPlatform();
        QVERIFY(dir_.isValid());
    }

    void failedWrite_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("shortFirst");
        QTest::newRow("append: disk full at the record") << "append" << 1 << ENOSPC << false;
        QTest::newRow("append: half the record, then disk full") << "append" << 1 << ENOSPC << true;
        QTest::newRow("append: disk full at the header") << "append" << 2 << ENOSPC << false;
        QTest::newRow("append: file too large at the header, short") << "append" << 2 << EFBIG << true;
        QTest::newRow("update: I/O error at the record") << "update" << 1 << EIO << true;
        QTest::newRow("update: I/O error at the header") << "update" << 2 << EIO << false;
        QTest::newRow("delete: disk full at the flag") << "delete" << 1 << ENOSPC << false;
        QTest::newRow("delete: I/O error at the header") << "delete" << 2 << EIO << false;
    }

    // The write fails at some point of the post: one error naming the cause; the file byte for byte as
    // before and the table in memory with it; once the disk takes writes again the same change goes.
    void failedWrite() {
        QFETCH(QString, change);
        QFETCH(int, failAt);
        QFETCH(int, error);
        QFETCH(bool, shortFirst);
        refusedCleanly(change, FailingStep{failAt, error, shortFirst}, error);
    }

    void refusedBytes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<long long>("refusedFrom");
        QTest::addColumn<long long>("refusedTo");
        const long long header = HeaderLength(BankColumns()), length = RecordLength(BankColumns());
        const long long second = header + length, end = header + 2 * length; // the end-of-file mark
        const long long none = std::numeric_limits<long long>::max();
        QTest::newRow("update: no room from the record on, nothing written") << "update" << second << none;
        QTest::newRow("update: room for 5 bytes of the record") << "update" << second + 5 << none;
        QTest::newRow("delete: no room from the record on, nothing written")
            << "delete" << 0LL + header << none;
        QTest::newRow("append: no room from the end-of-file mark on") << "append" << end << none;
        QTest::newRow("append: room for the first byte of the record") << "append" << end + 1 << none;
        QTest::newRow("update: the header refused, the record written") << "update" << 0LL << header;
        QTest::newRow("append: the header refused, the record written") << "append" << 0LL << header;
    }

    // The file takes only some of the bytes of the post, or none: just those that reached it are put
    // back (which takes no room the file does not have), so the error is the cause alone.
    void refusedBytes() {
        QFETCH(QString, change);
        QFETCH(long long, refusedFrom);
        QFETCH(long long, refusedTo);
        refusedCleanly(change, RefusingStep{refusedFrom, refusedTo}, EFBIG);
    }

    void failedUndo_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<long long>("shortBytes"); // of the failing write: 0 half, -1 none
        QTest::addColumn<int>("live");             // records a fresh open finds
        QTest::newRow("update: half the record, then nothing") << "update" << 1 << 0LL << 2;
        QTest::newRow("delete: the flag, then nothing") << "delete" << 2 << -1LL << 1;
        QTest::newRow("append: the record, then nothing") << "append" << 2 << -1LL << 2;
        // The date and the low byte of the new count reach the header: it counts the new record.
        QTest::newRow("append: the record and 4 header bytes, then nothing") << "append" << 2 << 4LL << 3;
    }

    // When even putting the file back fails, the error says so too; the file still opens, and the
    // table in memory, once it catches up (a refresh, or the next post), is what a fresh open finds.
    void failedUndo() {
        QFETCH(QString, change);
        QFETCH(int, failAt);
        QFETCH(long long, shortBytes);
        QFETCH(int, live);
        for (const bool refresh : {true, false}) {
            const QString file = TwoQuestions(dir_.filePath(QStringLiteral("undo.dbf")));
            auto t = DbfTable::Open(file);
            {
                StepGuard guard;
                DbfFile::SetWriteStep(
                    FailingStep{failAt, EIO, shortBytes >= 0, true, std::max(shortBytes, 0LL)});
                try {
                    if (change == "append") t->Append(Question(3.0, QStringLiteral("Trešais?")));
                    if (change == "update") t->Update(1, Question(2.0, QStringLiteral("Mainīts?")));
                    if (change == "delete") t->Delete(0);
                    QFAIL("the change went through");
                } catch (const EDatabaseError& e) {
                    QVERIFY2(e.Message().contains(QStringLiteral("could not be put back as it was")),
                             qPrintable(e.Message()));
                }
            }
            if (refresh)
                t->Refresh();
            else
                t->Append(Question(4.0, QStringLiteral("Ceturtais?")));
            QVector<QVector<QVariant>> seen;
            for (int i = 0; i < t->LiveCount(); ++i)
                seen.append(t->Record(i));
            t.reset();
            try {
                t = DbfTable::Open(file);
            } catch (const EDatabaseError& e) {
                QFAIL(qPrintable(e.Message()));
            }
            QCOMPARE(t->LiveCount(), refresh ? live : live + 1);
            QCOMPARE(seen.size(), t->LiveCount());
            for (int i = 0; i < t->LiveCount(); ++i)
                QCOMPARE(seen[i], t->Record(i));
        }
    }

    // A real file-size limit in another process: its append is cut short by the kernel (EFBIG), the
    // part that reached the file is cut off again, and the append goes once the limit is lifted. Under
    // a limit below the second record, a change of it writes nothing and has nothing to put back.
    void fileSizeLimitInAnotherProcess() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("limit.dbf")));
        const QByteArray before = ReadAll(file);
        Peer peer(file);
        QCOMPARE(peer.opened(), QStringLiteral("ok"));
        QCOMPARE(peer.ask(QStringLiteral("fsize %1").arg(before.size() + RecordLength(BankColumns()) / 2)),
                 QStringLiteral("ok"));
        const QString refused = peer.ask(QStringLiteral("append 3|Trešais?|a|b|c|1"));
        QVERIFY2(refused.startsWith(QStringLiteral("error ")) &&
                     refused.contains(QStringLiteral("File too large")),
                 qPrintable(refused));
        QCOMPARE(ReadAll(file), before);
        QCOMPARE(
            peer.ask(
                QStringLiteral("fsize %1").arg(HeaderLength(BankColumns()) + RecordLength(BankColumns()))),
            QStringLiteral("ok"));
        for (const QString& change :
             {QStringLiteral("update 1 2|Mainīts?|a|b|c|1"), QStringLiteral("delete 1")}) {
            const QString answer = peer.ask(change);
            QVERIFY2(answer.startsWith(QStringLiteral("error ")) &&
                         answer.endsWith(QStringLiteral("the change could not be written: File too large")),
                     qPrintable(answer));
            QCOMPARE(ReadAll(file), before);
        }
        QCOMPARE(peer.ask(QStringLiteral("count")), QStringLiteral("ok 2"));
        QCOMPARE(peer.ask(QStringLiteral("fsize -1")), QStringLiteral("ok"));
        QCOMPARE(peer.ask(QStringLiteral("append 3|Trešais?|a|b|c|1")), QStringLiteral("ok 2"));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->LiveCount(), 3);
        QCOMPARE(t->Value(2, 1), QVariant(QStringLiteral("Trešais?")));
        QCOMPARE(ReadAll(file).size(), HeaderLength(BankColumns()) + 3 * RecordLength(BankColumns()) + 1);
    }

    // Fields whose values did not change keep their stored bytes: a byte Windows-1257 does not have
    // (0xA1), a number written in a way of its own. Only the changed field is encoded.
    void untouchedFieldsKeepTheirBytes() {
        const QList<Column> cols = BankColumns();
        const QByteArray record = Record(cols, {"  1.5", "Vecais?", "x\xA1y", "b", "c", "2"});
        const QString file = path("untouched.dbf");
        QVERIFY(WriteAll(file, File(cols, {record})));
        auto t = DbfTable::Open(file);
        DbfImage image;
        QVector<QVariant> values = t->ReadImage(0, image);
        QCOMPARE(image.bytes, record);
        values[1] = QStringLiteral("Jaunais?");
        t->Update(image, values);
        QByteArray expected = record;
        expected.replace(11, 8, QByteArray("Jaunais?"));
        const int at = HeaderLength(cols), length = RecordLength(cols);
        QCOMPARE(ReadAll(file).mid(at, length), expected);
        // The changed field itself is checked: a character the code page lacks is refused.
        values = t->ReadImage(0, image);
        values[3] = QStringLiteral("日本");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Update(image, values));
        QCOMPARE(ReadAll(file).mid(at, length), expected);
    }

    // A file this process may not write: the table opens read-only and refuses every change; the
    // file stays as it was.
    void readOnlyFile() {
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(),
                                      QFile::permissions(open.path()) | QFile::ExeOther | QFile::ReadOther));
        const QString file = open.filePath(QStringLiteral("readonly.dbf"));
        DbfTable::Create(file, BankFields());
        DbfTable::Open(file)->Append(Question(1.0, QStringLiteral("Pirmais?")));
        const QByteArray before = ReadAll(file);
        std::shared_ptr<DbfTable> t;
        try {
            ReadOnlyAccess readOnly(file);
            t = DbfTable::Open(file);
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.Message()));
        }
        QVERIFY(!t->Writable());
        QCOMPARE(t->Value(0, 1), QVariant(QStringLiteral("Pirmais?")));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Append(Question(2.0, QStringLiteral("Otrais?"))));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Update(0, Question(2.0, QStringLiteral("Otrais?"))));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Delete(0));
        QCOMPARE(ReadAll(file), before);
        QVERIFY(DbfTable::Open(path("untouched.dbf"))->Writable());
    }
};

QTEST_MAIN(TestDbfWrite)
#include "test_dbf_write.moc"
