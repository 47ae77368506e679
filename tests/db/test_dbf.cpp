// The dBASE table engine: opening good and broken files, the Null rules, code pages, write-through,
// refused posts, and files exchanged with another dBASE implementation (python3-dbf).
#include "DbfBytes.h"
#include "DbfTable.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace db {
bool operator==(const DbfField& a, const DbfField& b) {
    return a.name == b.name && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
}
} // namespace db

using namespace db;
using namespace dbftest;

namespace {

const QString kLatvian = QStringLiteral("āčēģīķļņšūž ĀČĒĢĪĶĻŅŠŪŽ");
const QByteArray kLatvianCp1257 = QByteArray::fromHex("e2e8e7eceeedeff2f0fbfe20c2c8c7cccecdcfd2d0dbde");

QVector<DbfField> BankFields() {
    QVector<DbfField> f;
    for (const Column& c : BankColumns())
        f.append({QString::fromLatin1(c.name), c.type, c.width, c.decimals});
    return f;
}

QVector<QVariant> Question(QVariant number, QString text, int answer) {
    return {number, text, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), answer};
}

// A python3 that has the dbf module, or an empty text.
QString PythonWithDbf() {
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (candidate.isEmpty() || !QFileInfo::exists(candidate)) continue;
        QProcess p;
        p.start(candidate, {"-c", "import dbf"});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return QString();
}

// Runs a python3-dbf script (code page 0xCC added as that version lacks it); returns its stdout (UTF-8).
QString RunPython(const QString& python, const QString& script) {
    const QString prelude = QStringLiteral("import dbf, sys\n"
                                           "dbf.ver_33.code_pages[0xCC] = ('cp1257', 'Baltic Windows')\n"
                                           "sys.stdout.reconfigure(encoding='utf-8')\n");
    QProcess p;
    p.start(python, {"-c", prelude + script});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return QStringLiteral("<python failed>");
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestDbf : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() {
        initTestPlatform();
        QVERIFY(dir_.isValid());
    }

    void openBroken_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QList<Column> cols = {{"NAME", 'C', 5}, {"NUM", 'N', 4}};
        const QByteArray good = File(cols, {Record(cols, {"ab", "1"}), Record(cols, {"cd", "2"})});
        auto with = [&](int at, char byte) {
            QByteArray b = good;
            b[at] = byte;
            return b;
        };
        auto withLe16 = [&](int at, int v) {
            QByteArray b = good;
            PutLe16(b, at, v);
            return b;
        };
        QTest::newRow("empty file") << QByteArray() << "too short";
        QTest::newRow("text file") << QByteArray("This is a plain text file and not a table at all.\n")
                                   << "version";
        QTest::newRow("header only, cut") << good.left(40) << "longer than the file";
        QTest::newRow("last record cut") << good.left(good.size() - 4) << "truncated";
        {
            QByteArray b = good;
            PutLe32(b, 4, 3);
            QTest::newRow("record count past the end") << b << "truncated";
        }
        {
            QByteArray b = good;
            PutLe32(b, 4, 0x7FFFFFFF);
            QTest::newRow("huge record count") << b << "truncated";
        }
        QTest::newRow("header length past the end") << withLe16(8, 0xFFF0) << "longer than the file";
        QTest::newRow("header length too small") << withLe16(8, 40) << "no room";
        QTest::newRow("record length short of the fields") << withLe16(10, 7) << "record length";
        QTest::newRow("record length zero") << withLe16(10, 0) << "record length";
        QTest::newRow("no terminator") << with(32 + 64, ' ') << "terminator";
        QTest::newRow("unknown field type") << with(32 + 11, 'X') << "not supported";
        QTest::newRow("memo field") << with(32 + 11, 'M') << "not supported";
        QTest::newRow("text width 0") << with(32 + 16, 0) << "1 to 254";
        QTest::newRow("decimals beyond width") << with(32 + 32 + 17, 3) << "decimals";
        QTest::newRow("date of width 5") << with(32 + 11, 'D') << "date field";
        QTest::newRow("empty field name") << with(32, 0) << "valid name";
        QTest::newRow("control byte in name") << with(33, 0x07) << "valid name";
        {
            QByteArray b = good;
            b[32 + 32] = 'N'; // second field called NAME too
            b[32 + 33] = 'A';
            b[32 + 34] = 'M';
            b[32 + 35] = 'E';
            QTest::newRow("field twice") << b << "twice";
        }
        QTest::newRow("wrong field offset") << with(32 + 32 + 12, 9) << "offset";
        QTest::newRow("encrypted") << with(15, 1) << "encrypted";
        QTest::newRow("month 13") << with(2, 13) << "date of last change";
        QTest::newRow("damaged deletion flag") << with(32 + 64 + 1 + 10, 'X') << "damaged";
        QTest::newRow("version byte of a FoxPro table") << with(0, 0x30) << "version";
    }

    void openBroken() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file =
            path(QStringLiteral("broken_%1.dbf").arg(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(WriteAll(file, bytes));
        try {
            DbfTable::Open(file);
            QFAIL("opened a broken file");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(file), qPrintable(e.Message()));
        }
        QCOMPARE(ReadAll(file), bytes); // a failed open changes nothing
    }

    void openMissingOrNotAFile() {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(path("missing.dbf")));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(dir_.path()));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(QString()));
    }

    // Blanks read as Null, whatever the field's type; deleted records are hidden; text keeps its leading
    // blanks and loses the padding.
    void readValues() {
        const QList<Column> cols = {
            {"T", 'C', 6}, {"N", 'N', 8, 2}, {"F", 'F', 8, 3}, {"D", 'D', 8}, {"L", 'L', 1}};
        QByteArray nulPadded = Record(cols, {"x", "-1.50", "1e2", "20240229", "t"});
        nulPadded[2] = '\0';
        nulPadded[3] = '\0';
        const QList<QByteArray> records = {
            Record(cols, {" lead", "12.25", "0.125", "19991231", "T"}),
            Record(cols, {"gone", "1", "1", "20000101", "F"}, '*'),
            Record(cols, {"", "", "", "", ""}),
            Record(cols, {"", "********", "********", "00000000", "?"}),
            nulPadded,
            Record(cols, {"last", "+3", "-.5", "", "N"}),
        };
        const QString file = path("values.dbf");
        QVERIFY(WriteAll(file, File(cols, records)));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->LiveCount(), 5);
        QCOMPARE(t->Record(0), (QVector<QVariant>{" lead", 12.25, 0.125, QDate(1999, 12, 31), true}));
        for (const QVector<QVariant>& blank : {t->Record(1), t->Record(2)})
            for (const QVariant& v : blank)
                QVERIFY(!v.isValid());
        QCOMPARE(t->Record(3), (QVector<QVariant>{"x", -1.5, 100.0, QDate(2024, 2, 29), true}));
        QCOMPARE(t->Record(4), (QVector<QVariant>{"last", 3.0, -0.5, QVariant(), false}));
        QCOMPARE(t->Value(4, 0), QVariant("last"));
        QCOMPARE(t->RecordAt(0), 0);
        QCOMPARE(t->RecordAt(1), 2);
        QCOMPARE(t->FieldIndex("l"), 4);
        QCOMPARE(t->FieldIndex("none"), -1);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(5, 0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(-1, 0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(0, 5));
    }

    // A damaged value in a record is an error when it is read, not a crash or a made-up value.
    void readDamagedValue_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("date");
        QTest::newRow("letters in a number") << QByteArray("12a") << QByteArray("");
        QTest::newRow("two points") << QByteArray("1.2.3") << QByteArray("");
        QTest::newRow("inner blank") << QByteArray("1 2") << QByteArray("");
        QTest::newRow("no date") << QByteArray("1") << QByteArray("20241340");
    }

    void readDamagedValue() {
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, date);
        const QList<Column> cols = {{"N", 'N', 6}, {"D", 'D', 8}};
        const QString file =
            path(QStringLiteral("damaged_%1.dbf").arg(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(WriteAll(file, File(cols, {Record(cols, {number, date})})));
        auto t = DbfTable::Open(file);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Record(0));
    }

    void codePages_data() {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x00 none: Windows-1257") << 0x00 << QByteArray("\xE2") << QStringLiteral("ā");
        QTest::newRow("0x64 unknown: Windows-1257") << 0x64 << QByteArray("\xE2") << QStringLiteral("ā");
        QTest::newRow("0x57 ANSI: Windows-1252") << 0x57 << QByteArray("\x80") << QStringLiteral("€");
        QTest::newRow("0x01 cp437") << 0x01 << QByteArray("\x9B") << QStringLiteral("¢");
        QTest::newRow("0x02 cp850") << 0x02 << QByteArray("\x9B") << QStringLiteral("ø");
        QTest::newRow("0x03 cp1252") << 0x03 << QByteArray("\x80") << QStringLiteral("€");
        QTest::newRow("0xC8 cp1250") << 0xC8 << QByteArray("\x8A") << QStringLiteral("Š");
        QTest::newRow("0xC9 cp1251") << 0xC9 << QByteArray("\xC0") << QStringLiteral("А");
        QTest::newRow("0xCA cp1254") << 0xCA << QByteArray("\xD0") << QStringLiteral("Ğ");
        QTest::newRow("0xCB cp1253") << 0xCB << QByteArray("\xC1") << QStringLiteral("Α");
        QTest::newRow("0xCC cp1257") << 0xCC << kLatvianCp1257 << kLatvian;
    }

    // Text is read in the code page the file's language-driver byte names, and written back in it.
    void codePages() {
        QFETCH(int, driver);
        QFETCH(QByteArray, byte);
        QFETCH(QString, text);
        const QList<Column> cols = {{"T", 'C', 30}};
        const QString file = path(QStringLiteral("cp_%1.dbf").arg(driver, 2, 16, QLatin1Char('0')));
        QFile::remove(file);
        QVERIFY(WriteAll(file, File(cols, {Record(cols, {byte})}, static_cast<unsigned char>(driver))));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->Value(0, 0).toString(), text);
        t->Append({text});
        QCOMPARE(ReadAll(file).mid(32 + 32 + 1 + 31 + 1, byte.size()), byte);
    }

    // Tables this engine creates are Windows-1257 (language driver 0xCC), Latvian letters included, and
    // come back the same after the table is closed and opened again.
    void createdTableRoundTrip() {
        const QString file = path("roundtrip.dbf");
        DbfTable::Create(file, BankFields());
        QCOMPARE(static_cast<unsigned char>(ReadAll(file).at(29)), 0xCC);
        {
            auto t = DbfTable::Open(file);
            QCOMPARE(t->LiveCount(), 0);
            t->Append(Question(1.0, kLatvian, 2));
        }
        const QByteArray bytes = ReadAll(file);
        QVERIFY(bytes.contains(kLatvianCp1257));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->Record(0), Question(1.0, kLatvian, 2));
        QCOMPARE(t->Fields(), BankFields());
    }

    void createRefused_data() {
        QTest::addColumn<QVector<DbfField>>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("no fields") << QVector<DbfField>{} << "no fields";
        QTest::newRow("name too long") << QVector<DbfField>{{"ELEVENCHARS", 'C', 5, 0}} << "field name";
        QTest::newRow("name with a blank") << QVector<DbfField>{{"A B", 'C', 5, 0}} << "field name";
        QTest::newRow("name twice") << QVector<DbfField>{{"A", 'C', 5, 0}, {"a", 'N', 5, 0}} << "twice";
        QTest::newRow("text too wide") << QVector<DbfField>{{"A", 'C', 255, 0}} << "1 to 254";
        QTest::newRow("no room for decimals") << QVector<DbfField>{{"A", 'N', 3, 2}} << "decimals";
        QTest::newRow("memo") << QVector<DbfField>{{"A", 'M', 10, 0}} << "not supported";
    }

    void createRefused() {
        QFETCH(QVector<DbfField>, fields);
        QFETCH(QString, message);
        const QString file = path("refused.dbf");
        try {
            DbfTable::Create(file, fields);
            QFAIL("created");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(!QFileInfo::exists(file));
    }

    void createReplacesNothing() {
        const QString file = path("existing.dbf");
        QVERIFY(WriteAll(file, "keep me"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Create(file, BankFields()));
        QCOMPARE(ReadAll(file), QByteArray("keep me"));
    }

    // One table object per file, whatever the spelling of its path or link; a new one after the last holder
    // let it go.
    void sharedPerFile() {
        const QString file = path("shared.dbf");
        DbfTable::Create(file, BankFields());
        auto a = DbfTable::Open(file);
        auto b = DbfTable::Open(dir_.path() + "/./../" + QDir(dir_.path()).dirName() + "/shared.dbf");
        QCOMPARE(a.get(), b.get());
        QVERIFY(QFile::link(file, path("shared_symlink.dbf")));
        QVERIFY(::link(QFile::encodeName(file).constData(),
                       QFile::encodeName(path("shared_hardlink.dbf")).constData()) == 0);
        QCOMPARE(DbfTable::Open(path("shared_symlink.dbf")).get(), a.get());
        QCOMPARE(DbfTable::Open(path("shared_hardlink.dbf")).get(), a.get());
        const quint64 before = a->Generation();
        b->Append(Question(1.0, "q", 1));
        QCOMPARE(a->LiveCount(), 1);
        QVERIFY(a->Generation() > before);
        a.reset();
        b.reset();
        auto c = DbfTable::Open(file);
        QCOMPARE(c->LiveCount(), 1);
    }

    // Append, update and delete are in the file when the call returns: record, record count, date,
    // end-of-file mark.
    void writeThrough() {
        const QString file = path("through.dbf");
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        const int headerLength = 32 + 6 * 32 + 1, recordLength = 1 + 10 + 70 + 30 * 3 + 4;
        auto count = [&](const QByteArray& b) {
            return static_cast<unsigned char>(b[4]) | static_cast<unsigned char>(b[5]) << 8;
        };
        QCOMPARE(t->Append(Question(1.0, "first", 1)), 0);
        QCOMPARE(t->Append(Question(QVariant(), QString(), 0)), 1);
        QByteArray b = ReadAll(file);
        QCOMPARE(count(b), 2);
        QCOMPARE(b.size(), headerLength + 2 * recordLength + 1);
        QCOMPARE(b.back(), '\x1A');
        const QDate today = QDate::currentDate();
        QCOMPARE(QDate(1900 + static_cast<unsigned char>(b[1]), b[2], b[3]), today);
        QCOMPARE(b.mid(headerLength, 11), QByteArray("       1.00"));
        // A null number is written as blanks, never as asterisks.
        QCOMPARE(b.mid(headerLength + recordLength, 11), QByteArray(11, ' '));
        QVERIFY(!b.mid(headerLength).contains('*'));

        t->Update(0, Question(2.5, "changed", 3));
        QCOMPARE(ReadAll(file).mid(headerLength + 1, 17), QByteArray("      2.50changed"));
        t->Delete(0);
        b = ReadAll(file);
        QCOMPARE(b.at(headerLength), '*');
        QCOMPARE(count(b), 2);
        QCOMPARE(t->LiveCount(), 1);
        QCOMPARE(t->RecordAt(0), 1);
        QCOMPARE(t->Append(Question(3.0, "third", 2)), 1);
        QCOMPARE(ReadAll(file).back(), '\x1A');
        t.reset();
        auto fresh = DbfTable::Open(file);
        QCOMPARE(fresh->LiveCount(), 2);
        QCOMPARE(fresh->Value(1, 1), QVariant("third"));
        QVERIFY(!fresh->Value(0, 0).isValid());
    }

    // Deleting in various places keeps the live indexes and the physical records in step.
    void liveIndexes() {
        const QString file = path("live.dbf");
        DbfTable::Create(file, {{"N", 'N', 4, 0}});
        auto t = DbfTable::Open(file);
        for (int i = 0; i < 10; ++i)
            t->Append({i});
        for (int live : {9, 0, 4, 4, 1})
            t->Delete(live); // removes 9, 0, 5, 6, 2
        QCOMPARE(t->LiveCount(), 5);
        QVector<QVariant> left;
        for (int i = 0; i < t->LiveCount(); ++i)
            left.append(t->Value(i, 0));
        QCOMPARE(left, (QVector<QVariant>{1.0, 3.0, 4.0, 7.0, 8.0}));
        t.reset();
        auto again = DbfTable::Open(file);
        QCOMPARE(again->RecordAt(3), 7);
    }

    // Another program appends to the file while it is open here: its record becomes visible, and ours
    // goes after it instead of over it. Closing the table writes nothing more.
    void foreignAppendFollowed() {
        const QString file = path("foreign.dbf");
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        t->Append(Question(1.0, "ours", 1));
        QByteArray b = ReadAll(file);
        b.chop(1);
        b += Record(BankColumns(), {"2.00", "theirs"}) + '\x1A';
        PutLe32(b, 4, 2);
        QVERIFY(WriteAll(file, b));
        QCOMPARE(t->Append(Question(3.0, "ours again", 1)), 2);
        QCOMPARE(t->LiveCount(), 3);
        QCOMPARE(t->Value(1, 1), QVariant("theirs"));
        const QByteArray after = ReadAll(file);
        QCOMPARE(after.left(b.size() - 1).mid(8), b.left(b.size() - 1).mid(8));
        QCOMPARE(static_cast<int>(after[4]), 3);
        t.reset();
        QCOMPARE(ReadAll(file), after);
    }

    // A table large enough for the open to scan its deletion flags in parallel parts: the deleted
    // records at the parts' edges and a damaged flag in a later part are found all the same.
    void largeTableScan() {
        const QList<Column> cols = {{"N", 'N', 8}, {"T", 'C', 200}};
        const int count = 100000; // 20 MB of records
        const QList<int> deleted = {0, 24999, 25000, 50000, 74999, 99999};
        QByteArray records;
        records.reserve(count * 209);
        for (int i = 0; i < count; ++i)
            records += Record(cols, {QByteArray::number(i)}, deleted.contains(i) ? '*' : ' ');
        QByteArray bytes = File(cols, {});
        bytes.chop(1);
        PutLe32(bytes, 4, count);
        bytes += records + '\x1A';
        const QString file = path("large.dbf");
        QVERIFY(WriteAll(file, bytes));
        {
            auto t = DbfTable::Open(file);
            QCOMPARE(t->LiveCount(), count - deleted.size());
            QCOMPARE(t->Value(0, 0), QVariant(1.0));
            QCOMPARE(t->RecordAt(24997), 24998);
            QCOMPARE(t->RecordAt(24998), 25001);
            QCOMPARE(t->Value(t->LiveCount() - 1, 0), QVariant(99998.0));
        }
        const int headerLength = 32 + 2 * 32 + 1;
        bytes[headerLength + 80000 * 209] = 'x';
        QVERIFY(WriteAll(file, bytes));
        try {
            DbfTable::Open(file);
            QFAIL("opened");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("record 80001 is damaged"), qPrintable(e.Message()));
        }
    }

    void refusedPost_data() {
        QTest::addColumn<QVector<QVariant>>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("text longer than the field") << Question(1.0, QString(71, 'x'), 1) << "longer";
        QTest::newRow("Latvian text over 70 bytes") << Question(1.0, kLatvian.repeated(4), 1) << "longer";
        QTest::newRow("character not in Windows-1257")
            << Question(1.0, QStringLiteral("日本"), 1) << "code page";
        QTest::newRow("number wider than the field") << Question(12345678.0, "q", 1) << "does not fit";
        QTest::newRow("more decimals than the field") << Question(1.125, "q", 1) << "decimals";
        QTest::newRow("fraction in a whole-number field") << Question(1.0, "q", 0) << "decimals";
        QTest::newRow("text that is no number") << Question(QStringLiteral("abc"), "q", 1) << "not a number";
        QTest::newRow("date for a number") << Question(QDate(2020, 1, 1), "q", 1) << "not a number";
        QTest::newRow("infinity") << Question(qInf(), "q", 1) << "not a number";
        QTest::newRow("too few values") << QVector<QVariant>{1.0} << "values given";
    }

    // A value the engine refuses leaves the file byte for byte as it was, for append and for update.
    void refusedPost() {
        QFETCH(QVector<QVariant>, values);
        QFETCH(QString, message);
        if (QByteArray(QTest::currentDataTag()) == "fraction in a whole-number field") values[5] = 1.5;
        const QString file = path("refused_post.dbf");
        QFile::remove(file);
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        t->Append(Question(1.0, "kept", 1));
        const QByteArray before = ReadAll(file);
        const quint64 generation = t->Generation();
        for (bool update : {false, true}) {
            try {
                if (update)
                    t->Update(0, values);
                else
                    t->Append(values);
                QFAIL("accepted");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
            }
            QCOMPARE(ReadAll(file), before);
            QCOMPARE(t->LiveCount(), 1);
            QCOMPARE(t->Generation(), generation);
        }
        QCOMPARE(t->Value(0, 1), QVariant("kept"));
    }

    // Values handed over as text become numbers; the widest values that fit are taken.
    void acceptedPost() {
        const QString file = path("accepted.dbf");
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        t->Append(Question(QStringLiteral("9999"), QString(70, QChar(0x017E)), 3));
        t->Append(Question(-999999.99, QString(), -999));
        t->Append({1.0, QStringLiteral("  "), QStringLiteral("\u00A0"), QString(), QStringLiteral(" x"), 1});
        QCOMPARE(t->Record(0), Question(9999.0, QString(70, QChar(0x017E)), 3));
        QCOMPARE(t->Value(1, 0), QVariant(-999999.99));
        QCOMPARE(t->Value(1, 5), QVariant(-999.0));
        QVERIFY(!t->Value(1, 1).isValid());
        // Only the padding blank makes a text blank; a no-break space is text, leading blanks stay.
        QCOMPARE(t->Record(2),
                 (QVector<QVariant>{1.0, QVariant(), QStringLiteral("\u00A0"), QVariant(), " x", 1.0}));
    }

    // Our file, read by python3-dbf: same values, same text.
    void interopReadByPython() {
        const QString python = PythonWithDbf();
        if (python.isEmpty()) QSKIP("python3-dbf is not installed");
        const QString file = path("ours.dbf");
        DbfTable::Create(file, BankFields());
        {
            auto t = DbfTable::Open(file);
            t->Append(Question(1.0, kLatvian, 2));
            t->Append(Question(2.5, QStringLiteral("Otrais?"), 3));
            t->Append(Question(3.0, QStringLiteral("dzēsts"), 1));
            t->Delete(2);
            t->Append(Question(QVariant(), QString(), 0));
        }
        const QString out =
            RunPython(python, QStringLiteral("t = dbf.Table(%1)\n"
                                             "t.open(dbf.READ_ONLY)\n"
                                             "print(t.codepage.name, len(t), [f for f in t.field_names])\n"
                                             "for r in t:\n"
                                             "    print(dbf.is_deleted(r), '|'.join(repr(v.rstrip() if "
                                             "isinstance(v, str) else v) for v in r))\n")
                                  .arg(QStringLiteral("'%1'").arg(file)));
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0],
                 QStringLiteral("cp1257 4 ['numurs', 'jautajums', 'var1', 'var2', 'var3', 'atbilde']"));
        QCOMPARE(lines[1], QStringLiteral("False 1.0|'%1'|'a'|'b'|'c'|2").arg(kLatvian));
        QCOMPARE(lines[2], QStringLiteral("False 2.5|'Otrais?'|'a'|'b'|'c'|3"));
        QCOMPARE(lines[3], QStringLiteral("True 3.0|'dzēsts'|'a'|'b'|'c'|1"));
        QCOMPARE(lines[4], QStringLiteral("False None|''|'a'|'b'|'c'|0"));
    }

    // A file python3-dbf writes in code page cp1257 opens here with the same values.
    void interopWrittenByPython() {
        const QString python = PythonWithDbf();
        if (python.isEmpty()) QSKIP("python3-dbf is not installed");
        const QString file = path("theirs.dbf");
        QFile::remove(file);
        const QString out =
            RunPython(python, QStringLiteral("t = dbf.Table('%1', 'NUMURS N(10,2); JAUTAJUMS C(70); ATBILDE "
                                             "N(6,0); KAD D; IR L', codepage='cp1257')\n"
                                             "t.open(dbf.READ_WRITE)\n"
                                             "t.append((1.5, '%2', 2, dbf.Date(2024, 2, 29), True))\n"
                                             "t.append((None, None, None, None, None))\n"
                                             "t.append((7, 'gone', 1, None, False))\n"
                                             "dbf.delete(t[2])\n"
                                             "t.close()\n"
                                             "print('ok')\n")
                                  .arg(file, kLatvian));
        QCOMPARE(out.trimmed(), QStringLiteral("ok"));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->LiveCount(), 2);
        QCOMPARE(t->Fields().size(), 5);
        QCOMPARE(t->Fields()[0], (DbfField{"NUMURS", 'N', 10, 2}));
        QCOMPARE(t->Record(0), (QVector<QVariant>{1.5, kLatvian, 2.0, QDate(2024, 2, 29), true}));
        const QVector<QVariant> blank = t->Record(1);
        QCOMPARE(blank[1], QVariant());
        QCOMPARE(blank[0], QVariant());
        // ... and what we add to it, python3-dbf reads back.
        t->Append({4.0, QStringLiteral("mūsu"), 1, QDate(2000, 1, 2), false});
        t.reset();
        const QString back = RunPython(
            python, QStringLiteral("t = dbf.Table('%1')\n"
                                   "t.open(dbf.READ_ONLY)\n"
                                   "r = t[-1]\n"
                                   "print(len(t), r.numurs, r.jautajums.rstrip(), r.atbilde, r.kad, r.ir)\n")
                        .arg(file));
        QCOMPARE(back.trimmed(), QStringLiteral("4 4.0 mūsu 1 2000-01-02 False"));
    }
};

QTEST_MAIN(TestDbf)
#include "test_dbf.moc"
