// A table shared with another program (dbf_peer, a process of its own on the same file): its appends
// become visible and ours go after them, an update or delete of a record it changed or deleted
// meanwhile is refused and the record read again, the post lock is held while a post writes, the
// numbering sees the file as the table does, a file damaged while open is not written over, and a
// file replaced or removed at its path is never written.
#include "DbfShared.h"
#include "LocalSql.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <unistd.h>

using namespace db;
using namespace dbfkit;
using namespace dbftest;

namespace {

QString Line(double number, const QString& text) {
    return QStringLiteral("%1|%2|a|b|c|1").arg(number).arg(text);
}

} // namespace

class TestDbfShared : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        initTestPlatform();
        QVERIFY(dir_.isValid());
    }

    // Both programs append in turn: every append goes at the true end, nothing is overwritten, and
    // each sees the other's records.
    void appendAfterAppend() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("appends.dbf")));
        auto t = DbfTable::Open(file);
        Peer peer(file);
        QCOMPARE(peer.opened(), QStringLiteral("ok"));
        QCOMPARE(peer.ask(QStringLiteral("append ") + Line(3, QStringLiteral("Viņu?"))),
                 QStringLiteral("ok 2"));
        QCOMPARE(t->Append(Question(4.0, QStringLiteral("Mūsu?"))), 3);
        QCOMPARE(peer.ask(QStringLiteral("append ") + Line(5, QStringLiteral("Viņu otrs?"))),
                 QStringLiteral("ok 4"));
        QCOMPARE(t->Append(Question(6.0, QStringLiteral("Mūsu otrs?"))), 5);
        QCOMPARE(peer.ask(QStringLiteral("refresh")), QStringLiteral("ok changed"));
        QCOMPARE(peer.ask(QStringLiteral("count")), QStringLiteral("ok 6"));
        QCOMPARE(peer.ask(QStringLiteral("read 3")), QStringLiteral("ok 4|Mūsu?|a|b|c|1"));
        QStringList texts;
        for (int i = 0; i < t->LiveCount(); ++i)
            texts << t->Value(i, 1).toString();
        QCOMPARE(texts, (QStringList{"Pirmais?", "Otrais?", "Viņu?", "Mūsu?", "Viņu otrs?", "Mūsu otrs?"}));
        const QByteArray bytes = ReadAll(file);
        QCOMPARE(bytes.size(), HeaderLength(BankColumns()) + 6 * RecordLength(BankColumns()) + 1);
        QCOMPARE(bytes.back(), '\x1A');
        QCOMPARE(static_cast<int>(bytes[4]), 6);
    }

    // Another program's appends show at a refresh, which costs nothing when nothing changed; the
    // numbering's query sees them as the table does.
    void othersAppendsBecomeVisible() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("numbering.dbf")));
        auto t = DbfTable::Open(file);
        Peer peer(file);
        QVERIFY(!t->Refresh());
        const quint64 generation = t->Generation();
        QCOMPARE(peer.ask(QStringLiteral("append ") + Line(7, QStringLiteral("Viņu?"))),
                 QStringLiteral("ok 2"));
        const SqlResult max = RunQuery(dir_.path(), QStringLiteral("SELECT MAX(NUMURS) FROM numbering.dbf"));
        QCOMPARE(max.rows.value(0).value(0).toLongLong(), 7);
        QCOMPARE(t->LiveCount(), 3);
        QVERIFY(t->Generation() > generation);
        QVERIFY(!t->Refresh());
        QCOMPARE(t->Value(2, 1), QVariant(QStringLiteral("Viņu?")));
    }

    // Opens while the other program appends, each after the table was let go: every one finds a
    // sound table (though the file grows between the reads of its header and size, and between
    // shapelib's read of the header and ours), whose last record reads.
    void openWhileOthersAppend() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("growing.dbf")));
        Peer peer(file);
        QCOMPARE(peer.opened(), QStringLiteral("ok"));
        peer.send(QStringLiteral("appendfor 800 ") + Line(3, QStringLiteral("Viņu?")));
        QString answer;
        int opens = 0, seen = 2;
        while (!peer.answered(answer)) {
            try {
                const auto t = DbfTable::Open(file);
                QVERIFY(t->LiveCount() >= seen);
                seen = t->LiveCount();
                QCOMPARE(t->Value(seen - 1, 1),
                         QVariant(seen > 2 ? QStringLiteral("Viņu?") : QStringLiteral("Otrais?")));
            } catch (const EDatabaseError& e) {
                QFAIL(qPrintable(QStringLiteral("open %1: %2").arg(opens + 1).arg(e.Message())));
            }
            ++opens;
        }
        QVERIFY2(answer.startsWith(QStringLiteral("ok ")), qPrintable(answer));
        qInfo("%d opens while %s records were appended", opens, qPrintable(answer.mid(3)));
        QCOMPARE(DbfTable::Open(file)->LiveCount(), 2 + answer.mid(3).toInt());
    }

    // The lost update: our update of a record the other program changed since we read it is refused
    // with nothing written, and the record read again shows its change; an update from there goes.
    void lostUpdateRefused() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("lost.dbf")));
        auto t = DbfTable::Open(file);
        DbfImage image;
        t->ReadImage(1, image);
        Peer peer(file);
        QCOMPARE(peer.ask(QStringLiteral("update 1 ") + Line(2, QStringLiteral("Viņu labojums?"))),
                 QStringLiteral("ok"));
        const QByteArray theirs = ReadAll(file);
        try {
            t->Update(image, Question(2.0, QStringLiteral("Mūsu labojums?")));
            QFAIL("the update went through");
        } catch (const ERecordChanged& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Couldn't perform the edit because another user changed the record."));
        }
        QCOMPARE(ReadAll(file), theirs);
        QCOMPARE(t->ReadImage(1, image).value(1), QVariant(QStringLiteral("Viņu labojums?")));
        QCOMPARE(t->Value(1, 1), QVariant(QStringLiteral("Viņu labojums?")));
        t->Update(image, Question(2.0, QStringLiteral("Mūsu labojums?")));
        QCOMPARE(peer.ask(QStringLiteral("read 1")), QStringLiteral("ok 2|Mūsu labojums?|a|b|c|1"));
        // Our delete of a record they changed since is refused the same way.
        t->ReadImage(0, image);
        QCOMPARE(peer.ask(QStringLiteral("update 0 ") + Line(1, QStringLiteral("Atkal viņu?"))),
                 QStringLiteral("ok"));
        QVERIFY_THROWS_EXCEPTION(ERecordChanged, t->Delete(image));
        QCOMPARE(t->LiveCount(), 2);
    }

    // The undelete: a record the other program deleted is not brought back by our update or delete
    // of it; it leaves our table too.
    void deletedRecordStaysDeleted() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("undelete.dbf")));
        auto t = DbfTable::Open(file);
        DbfImage image;
        t->ReadImage(0, image);
        Peer peer(file);
        QCOMPARE(peer.ask(QStringLiteral("delete 0")), QStringLiteral("ok"));
        const QByteArray deleted = ReadAll(file);
        QCOMPARE(deleted.at(HeaderLength(BankColumns())), '*');
        QVERIFY_THROWS_EXCEPTION(ERecordChanged,
                                 t->Update(image, Question(1.0, QStringLiteral("Atdzīvināts?"))));
        QCOMPARE(ReadAll(file), deleted);
        QCOMPARE(t->LiveCount(), 1);
        QCOMPARE(t->Value(0, 1), QVariant(QStringLiteral("Otrais?")));
        QVERIFY_THROWS_EXCEPTION(ERecordChanged, t->Delete(image));
        QCOMPARE(ReadAll(file), deleted);
        // An unchecked update of it finds it deleted just the same.
        QCOMPARE(peer.ask(QStringLiteral("delete 0")), QStringLiteral("ok"));
        QCOMPARE(t->LiveCount(), 1);
        QVERIFY_THROWS_EXCEPTION(ERecordChanged, t->Update(0, Question(2.0, QStringLiteral("Atdzīvināts?"))));
        QCOMPARE(t->LiveCount(), 0);
        QCOMPARE(ReadAll(file).at(HeaderLength(BankColumns()) + RecordLength(BankColumns())), '*');
    }

    // The post lock is held while a post writes, and only then: the other program sees it from inside
    // our write step, and sees it free afterwards.
    void lockHeldWhileWriting() {
        const QString file = TwoQuestions(dir_.filePath(QStringLiteral("lock.dbf")));
        auto t = DbfTable::Open(file);
        Peer peer(file);
        QCOMPARE(peer.ask(QStringLiteral("probe")), QStringLiteral("ok free"));
        QStringList seen;
        {
            StepGuard guard;
            DbfFile::SetWriteStep(
                [&](int fd, const void* data, long long size, long long offset) -> long long {
                    seen << peer.ask(QStringLiteral("probe"));
                    return pwrite(fd, data, static_cast<size_t>(size), offset);
                });
            t->Append(Question(3.0, QStringLiteral("Trešais?")));
            t->Delete(0);
        }
        const QString locked = QStringLiteral("ok locked %1").arg(getpid());
        QCOMPARE(seen, (QStringList{locked, locked, locked, locked}));
        QCOMPARE(peer.ask(QStringLiteral("probe")), QStringLiteral("ok free"));
    }

    void damagedWhileOpen_data() {
        QTest::addColumn<int>("keep");  // records the file is cut to (-1: none)
        QTest::addColumn<int>("count"); // the record count written in the header (-1: as it is)
        QTest::addColumn<int>("live");  // records the table reads after a refresh
        QTest::addColumn<int>("counted");
        QTest::newRow("cut to 2 of its 5 records") << 2 << -1 << 2 << 5;
        QTest::newRow("cut to the header") << 0 << -1 << 0 << 5;
        QTest::newRow("its count raised from 5 to 8") << -1 << 8 << 5 << 8;
    }

    // Another program damages the file in place while it is open here: a refresh follows the records
    // the file holds (and reads of vanished ones are refused), and every change is refused as on a
    // damaged file, writing nothing, instead of counting the records anew and hiding the damage.
    void damagedWhileOpen() {
        QFETCH(int, keep);
        QFETCH(int, count);
        QFETCH(int, live);
        QFETCH(int, counted);
        const Columns& cols = BankColumns();
        QList<QByteArray> records;
        for (int i = 1; i <= 5; ++i)
            records << Record(cols, {QByteArray::number(i), "Q" + QByteArray::number(i), "a", "b", "c", "1"});
        const QString file = dir_.filePath(QStringLiteral("damaged.dbf"));
        QVERIFY(WriteAll(file, File(cols, records)));
        auto t = DbfTable::Open(file);
        DbfImage image;
        t->ReadImage(0, image);
        QCOMPARE(t->Value(4, 1), QVariant(QStringLiteral("Q5")));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (keep >= 0) QVERIFY(f.resize(HeaderLength(cols) + keep * RecordLength(cols)));
            QByteArray le(4, '\0');
            qToLittleEndian(static_cast<quint32>(count), le.data());
            if (count >= 0) QVERIFY(f.seek(4) && f.write(le) == 4);
        }
        const QByteArray damaged = ReadAll(file);
        QVERIFY(t->Refresh());
        QCOMPARE(t->LiveCount(), live);
        if (live > 0) QCOMPARE(t->Value(live - 1, 1), QVariant(QStringLiteral("Q%1").arg(live)));
        if (live < 5) QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(4, 1));
        const QString why =
            QStringLiteral("is damaged: the file is shorter than its %1 records (truncated)").arg(counted);
        QStringList changes{QStringLiteral("append"), QStringLiteral("checked update")};
        if (live > 0) changes << QStringLiteral("update") << QStringLiteral("delete");
        for (const QString& change : changes) {
            try {
                if (change == "append") t->Append(Question(6.0, QStringLiteral("Sestais?")));
                if (change == "checked update") t->Update(image, Question(1.0, QStringLiteral("Mainīts?")));
                if (change == "update") t->Update(0, Question(1.0, QStringLiteral("Mainīts?")));
                if (change == "delete") t->Delete(0);
                QFAIL(qPrintable(change + QStringLiteral(" went through")));
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains(why) && e.Message().endsWith(QStringLiteral("not written.")),
                         qPrintable(change + QStringLiteral(": ") + e.Message()));
            }
            QCOMPARE(ReadAll(file), damaged);
        }
        QCOMPARE(t->LiveCount(), live);
        t.reset();
        try {
            DbfTable::Open(file);
            QFAIL("the damaged file opened");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(why.section(QLatin1Char(':'), 1)), qPrintable(e.Message()));
        }
    }

    void movedFileNeverWritten_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("replaced: a new file renamed over it") << false;
        QTest::newRow("removed") << true;
    }

    // Another program replaced the file at the table's path (a new file renamed over it) or removed it:
    // a change is refused, saying which, and goes to no file, while the query reads the file that is
    // there now, if any.
    void movedFileNeverWritten() {
        QFETCH(bool, removed);
        const QString name = removed ? QStringLiteral("removed") : QStringLiteral("replaced");
        const QString file = TwoQuestions(dir_.filePath(name + QStringLiteral(".dbf")));
        auto t = DbfTable::Open(file);
        const QString kept = dir_.filePath(name + QStringLiteral("_old.dbf"));
        QFile::remove(kept);
        QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(kept).constData()) == 0);
        const QByteArray old = ReadAll(kept);
        QByteArray replacement;
        if (removed) {
            QVERIFY(QFile::remove(file));
        } else {
            const QString fresh = dir_.filePath(QStringLiteral("fresh.dbf"));
            QFile::remove(fresh);
            DbfTable::Create(fresh, BankFields());
            DbfTable::Open(fresh)->Append(Question(9.0, QStringLiteral("Jaunā faila?")));
            replacement = ReadAll(fresh);
            QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) == 0);
        }
        for (int change = 0; change < 3; ++change) {
            try {
                if (change == 0) t->Append(Question(3.0, QStringLiteral("Trešais?")));
                if (change == 1) t->Update(0, Question(1.0, QStringLiteral("Mainīts?")));
                if (change == 2) t->Delete(0);
                QFAIL("the change went through");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains(
                             QStringLiteral("another program %1 the file since it was opened here; "
                                            "the change was not written")
                                 .arg(name)),
                         qPrintable(e.Message()));
            }
        }
        QCOMPARE(ReadAll(kept), old);
        if (removed) {
            QVERIFY(!QFile::exists(file));
            return;
        }
        QCOMPARE(ReadAll(file), replacement);
        const SqlResult max = RunQuery(dir_.path(), QStringLiteral("SELECT MAX(NUMURS) FROM replaced.dbf"));
        QCOMPARE(max.rows.value(0).value(0).toLongLong(), 9);
    }
};

QTEST_MAIN(TestDbfShared)
#include "test_dbf_shared.moc"
