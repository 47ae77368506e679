// The dBASE table engine: opening good and broken files, the Null rules, code pages, write-through,
// refused posts, and files exchanged with another dBASE implementation (python3-dbf).
#include "DbfTable.h"
#include "DbfWriter.h"
#include "QuestionBank.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace db {
// Lets QCOMPARE compare single fields and QVector<DbfField>. It sits in namespace db so that
// argument-dependent lookup finds it. Two fields count as equal when their name, type, width and
// decimals all match.
bool operator==(const DbfField& a, const DbfField& b) {
    return a.name == b.name && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
}
} // namespace db

using namespace db;
using namespace dbfkit;

namespace {

// Latvian letters in both cases, with one blank between them; this is the text side of the
// Windows-1257 checks.
const QString kLatvian = QStringLiteral("āčēģīķļņšūž ĀČĒĢĪĶĻŅŠŪŽ");
// The same text as it is stored in Windows-1257, 23 bytes for 23 characters. The round-trip test
// looks for this exact run in the file, and the 0xCC code-page row must read it back as kLatvian.
const QByteArray kLatvianCp1257 = QByteArray::fromHex("e2e8e7eceeedeff2f0fbfe20c2c8c7cccecdcfd2d0dbde");

// A python3 that has the dbf module, or an empty text.
QString PythonWithDbf() {
    // The fixed system path is tried first, then whatever python3 is on PATH, which may be the
    // same program. A candidate counts only if "import dbf" exits normally with code 0 within 20
    // seconds. Otherwise the next one is tried, and in the end an empty text makes the interop
    // tests skip.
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
    // Registers driver byte 0xCC as cp1257 in the module's code-page table before the script runs,
    // so the tables this engine writes open there. It also switches stdout to UTF-8 so that
    // Latvian text survives the fromUtf8 below.
    const QString prelude = QStringLiteral("import dbf, sys\n"
                                           "dbf.ver_33.code_pages[0xCC] = ('cp1257', 'Baltic Windows')\n"
                                           "sys.stdout.reconfigure(encoding='utf-8')\n");
    QProcess p;
    p.start(python, {"-c", prelude + script});
    // On a timeout or a non-zero exit, the script's stderr is logged and a marker text is
    // returned. No expected output matches that marker, so the calling comparison fails with a
    // visible result.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return QStringLiteral("<python failed>");
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each private slot is one Qt Test function. A *_data slot fills a table of rows, and the slot of
// the same name without the suffix runs once per row, reading the row with QFETCH.
class TestDbf : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves every test function and is removed together with the object.
    // Tests that reuse a file name delete the file first, because Create refuses an existing file.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Runs once, before any other test function; if the directory could not be made, the run stops
    // here rather than in each test.
    void initTestCase() {
        initTestPlatform();
        QVERIFY(dir_.isValid());
    }

    void openBroken_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // With a 'C' field of width 5 and an 'N' field of width 4, the header is 32 + 2 × 32 + 1 =
        // 97 bytes and a record is 1 + 5 + 4 = 10 bytes. The good file is therefore 97 + 20 + 1 =
        // 118 bytes. Descriptors start at 32; within one, byte 11 is the type, 16 the width and 17
        // the decimals.
        const QList<Column> cols = {{"NAME", 'C', 5}, {"NUM", 'N', 4}};
        const QByteArray good = File(cols, {Record(cols, {"ab", "1"}), Record(cols, {"cd", "2"})});
        // Each lambda copies the good file and changes a single byte or one little-endian 16-bit
        // word, so that one row breaks one rule.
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
        // 40 bytes hold the 32-byte header and only part of the first descriptor.
        QTest::newRow("header only, cut") << good.left(40) << "longer than the file";
        // Dropping 4 bytes removes the end-of-file mark and the last 3 bytes of the second record.
        QTest::newRow("last record cut") << good.left(good.size() - 4) << "truncated";
        {
            QByteArray b = good;
            // Offset 4 holds the 32-bit record count; 3 records need 30 bytes, but only 20 are
            // there.
            PutLe32(b, 4, 3);
            QTest::newRow("record count past the end") << b << "truncated";
        }
        {
            QByteArray b = good;
            // 0x7FFFFFFF records of 10 bytes each add up to more than a 32-bit int can hold, and
            // the open must still answer "truncated".
            PutLe32(b, 4, 0x7FFFFFFF);
            QTest::newRow("huge record count") << b << "truncated";
        }
        // Offset 8 holds the header length; 0xFFF0 points far past the 118-byte file.
        QTest::newRow("header length past the end") << withLe16(8, 0xFFF0) << "longer than the file";
        // 40 is less than the 97 bytes that the two descriptors and the terminator need.
        QTest::newRow("header length too small") << withLe16(8, 40) << "no room";
        // Offset 10 holds the record length; 7 is less than the 10 bytes taken by the flag and the
        // fields.
        QTest::newRow("record length short of the fields") << withLe16(10, 7) << "record length";
        QTest::newRow("record length zero") << withLe16(10, 0) << "record length";
        // 32 + 64 is where the descriptor terminator belongs, right after the second descriptor.
        QTest::newRow("no terminator") << with(32 + 64, ' ') << "terminator";
        QTest::newRow("version byte of no dBASE table") << with(0, 0x45) << "version";
        // The first field's type byte; a NUL type shows up in the message as 0x00, not as a
        // character.
        QTest::newRow("unknown field type") << with(32 + 11, 'X') << "of type 'X', which is not supported";
        QTest::newRow("field type +") << with(32 + 11, '+') << "of type '+', which is not supported";
        QTest::newRow("field type byte 0") << with(32 + 11, 0) << "of type 0x00, which is not supported";
        QTest::newRow("text width 0") << with(32 + 16, 0) << "1 to 254";
        // 32 + 32 + 17 is the decimals byte of the second field, the 'N' of width 4.
        QTest::newRow("decimals beyond width") << with(32 + 32 + 17, 3) << "decimals";
        // Turns the 5-wide text field into a date, while dBASE stores dates as 8 characters
        // (YYYYMMDD).
        QTest::newRow("date of width 5") << with(32 + 11, 'D') << "date field";
        // A NUL as the first name byte leaves the first field with no name.
        QTest::newRow("empty field name") << with(32, 0) << "valid name";
        QTest::newRow("control byte in name") << with(33, 0x07) << "valid name";
        // Bytes 1 to 3 hold the last-change date as year, month and day; 13 is no month.
        QTest::newRow("month 13") << with(2, 13) << "date of last change";
        // 97 + 10 is the second record's deletion flag, which dBASE sets to a blank or '*'.
        QTest::newRow("damaged deletion flag") << with(32 + 64 + 1 + 10, 'X') << "damaged";
    }

    void openBroken() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // The data tag, with blanks turned into underscores, gives each row a file of its own.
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
        // A missing path, a directory and an empty path must each throw rather than yield a table.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(path("missing.dbf")));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(dir_.path()));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DbfTable::Open(QString()));
    }

    // Blanks read as Null, whatever the field's type; deleted records are hidden; text keeps its leading
    // blanks and loses the padding.
    void readValues() {
        // A record here is 1 + 6 + 8 + 8 + 8 + 1 = 32 bytes. Byte 0 is the deletion flag, so bytes
        // 2 and 3 are the second and third characters of T.
        const QList<Column> cols = {
            {"T", 'C', 6}, {"N", 'N', 8, 2}, {"F", 'F', 8, 3}, {"D", 'D', 8}, {"L", 'L', 1}};
        QByteArray nulPadded = Record(cols, {"x", "-1.50", "1e2", "20240229", "t"});
        // Replaces the blank padding after "x" with NUL bytes, which must read back as "x" just as
        // blank padding does.
        nulPadded[2] = '\0';
        nulPadded[3] = '\0';
        // Six physical records, with the second one deleted. Live indexes 0 to 4 therefore map to
        // physical records 0, 2, 3, 4 and 5.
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
        // Live 1 is all blanks. Live 2 holds asterisks, a zero date and '?', and these read as
        // Null as well.
        for (const QVector<QVariant>& blank : {t->Record(1), t->Record(2)})
            for (const QVariant& v : blank)
                QVERIFY(!v.isValid());
        // Live 3 is the NUL-padded record: "-1.50" gives -1.5, "1e2" gives 100.0, and 't' reads as
        // true.
        QCOMPARE(t->Record(3), (QVector<QVariant>{"x", -1.5, 100.0, QDate(2024, 2, 29), true}));
        // "+3" and "-.5" parse with their sign and without a leading digit; 'N' reads as false and
        // the empty date as Null.
        QCOMPARE(t->Record(4), (QVector<QVariant>{"last", 3.0, -0.5, QVariant(), false}));
        QCOMPARE(t->Value(4, 0), QVariant("last"));
        QCOMPARE(t->RecordAt(0), 0);
        // Live index 1 steps over the deleted physical record 1.
        QCOMPARE(t->RecordAt(1), 2);
        // Field lookup ignores letter case, so "l" finds "L".
        QCOMPARE(t->FieldIndex("l"), 4);
        QCOMPARE(t->FieldIndex("none"), -1);
        // Live index 5 is one past the last record. Both indexes are range-checked and throw
        // rather than return Null.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(5, 0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(-1, 0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Value(0, 5));
    }

    // Tables other programs write: sound ones open whatever their descriptors' bytes 12-15 hold, with
    // names in their code page and names that come twice; those of a kind this engine does not read are
    // refused for that kind, before any detail of their layout is checked, and never called damaged.
    void foreignTables_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");   // empty: the table opens
        QTest::addColumn<QStringList>("names"); // of the fields, when it opens
        // The header here is 32 + 3 × 32 + 1 = 129 bytes, and the descriptors start at 32, 64 and
        // 96.
        const QList<Column> cols = {{"NAME", 'C', 5}, {"NUM", 'N', 4}, {"KAD", 'D', 8}};
        // The second record gives no date, so its KAD field stays blank.
        const QList<QByteArray> records = {Record(cols, {"ab", "1", "20240506"}), Record(cols, {"cd", "2"})};
        const QByteArray good = File(cols, records);
        const QStringList names = {"NAME", "NUM", "KAD"};
        // Takes the bytes by value and sets each listed offset, so every row starts from the
        // unchanged good file.
        auto with = [&](QByteArray b, QList<QPair<int, char>> bytes) {
            for (const auto& [at, byte] : bytes)
                b[at] = byte;
            return b;
        };
        const int type2 = 32 + 32 + 11; // the second field's type byte
        // Bytes 12 to 15 of a dBASE III descriptor are reserved, and writers fill them in
        // different ways, so none of these bytes may stop the open.
        QTest::newRow("garbage in bytes 12-15")
            << with(good, {{32 + 12, '\x7F'}, {32 + 15, '\xFF'}, {64 + 13, 'x'}, {96 + 12, 1}}) << QString()
            << names;
        // 0x83 is the version byte for a table with memo fields, yet none of these fields is a
        // memo, so the table opens.
        QTest::newRow("memo version byte, no memo field") << with(good, {{0, '\x83'}}) << QString() << names;
        // Overwrites the second name, NUM, and its first NUL with NAME. The bytes after it stay
        // NUL, so both fields end up named NAME.
        QTest::newRow("two fields of one name") << with(good, {{64, 'N'}, {65, 'A'}, {66, 'M'}, {67, 'E'}})
                                                << QString() << QStringList{"NAME", "NAME", "KAD"};
        {
            // These names are Windows-1251 bytes, declared by driver byte 0xC9, and must decode to
            // the Cyrillic names below.
            const QList<Column> cyrillic = {{"\xC8\xCC\xDF", 'C', 5}, {"\xEA\xEE\xE4", 'N', 4}};
            QTest::newRow("Cyrillic names, Windows-1251")
                << File(cyrillic, {Record(cyrillic, {"ab", "1"})}, 0xC9) << QString()
                << QStringList{QStringLiteral("ИМЯ"), QStringLiteral("КОД")};
            // File is called here without a driver argument, and these name bytes must then decode
            // as Windows-1257.
            const QList<Column> latvian = {{"V\xC2RDS", 'C', 5}, {"\xDEN", 'N', 4}};
            QTest::newRow("Latvian names, Windows-1257")
                << File(latvian, {Record(latvian, {"ab", "1"})}) << QString()
                << QStringList{QStringLiteral("VĀRDS"), QStringLiteral("ŽN")};
        }
        // From here on, the version bytes name formats this engine does not read. The message must
        // name the kind of table and never call the file damaged.
        QTest::newRow("dBASE II") << with(good, {{0, 0x02}}) << "it is a dBASE II table" << QStringList();
        QTest::newRow("Visual FoxPro")
            << with(good, {{0, 0x30}}) << "it is a Visual FoxPro table" << QStringList();
        QTest::newRow("Visual FoxPro, autoincrement")
            << with(good, {{0, 0x31}}) << "it is a Visual FoxPro table" << QStringList();
        QTest::newRow("dBASE 7") << with(good, {{0, 0x04}}) << "it is a dBASE 7 table" << QStringList();
        // A memo type 'M' in the second field of a file with the memo version byte is refused
        // because it is a memo.
        QTest::newRow("dBASE III+ with memo")
            << with(good, {{0, '\x83'}, {type2, 'M'}}) << "it has memo fields (.dbt/.fpt)" << QStringList();
        QTest::newRow("FoxPro 2 with memo")
            << with(good, {{0, '\xF5'}, {type2, 'M'}}) << "it has memo fields (.dbt/.fpt)" << QStringList();
        QTest::newRow("dBASE IV binary memo")
            << with(good, {{0, '\x8B'}, {type2, 'B'}}) << "it has memo fields (.dbt/.fpt)" << QStringList();
        // The kind is told before the details: a memo field behind a field this engine would refuse.
        QTest::newRow("memo field behind a bad width")
            << with(good, {{0, '\x83'}, {32 + 16, 0}, {type2, 'M'}}) << "it has memo fields (.dbt/.fpt)"
            << QStringList();
        // Byte 15 of the header is the dBASE encryption flag.
        QTest::newRow("encrypted") << with(good, {{15, 1}}) << "it is encrypted" << QStringList();
        // A text file that starts with '0' is no Visual FoxPro table.
        QTest::newRow("text starting with 0")
            << QByteArray("0,1,2\n3,4,5\nnot a table, only numbers and commas in a text file\n")
            << "damaged or is not a dBASE table" << QStringList();
    }

    void foreignTables() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(QStringList, names);
        const QString file =
            path(QStringLiteral("foreign_%1.dbf").arg(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(WriteAll(file, bytes));
        // A refusal must leave the file byte for byte as it was. It must not call the file damaged
        // unless the expected text says so itself.
        if (!refusal.isEmpty()) {
            try {
                DbfTable::Open(file);
                QFAIL("opened");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains(refusal), qPrintable(e.Message()));
                QVERIFY2(e.Message().contains(file), qPrintable(e.Message()));
                if (!refusal.contains("damaged"))
                    QVERIFY2(!e.Message().contains("damaged"), qPrintable(e.Message()));
            }
            QCOMPARE(ReadAll(file), bytes);
            return;
        }
        std::shared_ptr<DbfTable> t;
        // The open is wrapped so that an unexpected refusal fails the row with its own message.
        try {
            t = DbfTable::Open(file);
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.Message()));
        }
        QStringList got;
        for (const DbfField& f : t->Fields())
            got.append(f.name);
        QCOMPARE(got, names);
        // A lookup by name, in any letter case, finds the first field of that name.
        for (const QString& name : names)
            QCOMPARE(t->FieldIndex(name.toLower()), names.indexOf(name));
        // Record 0 holds "ab" and 1 in every row that opens.
        QCOMPARE(t->Value(0, 0), QVariant("ab"));
        QCOMPARE(t->Value(0, 1), QVariant(1.0));
        // ... and the table takes changes.
        QVector<QVariant> added = t->Record(0);
        t->Append(added);
        QCOMPARE(t->Record(t->LiveCount() - 1), added);
    }

    // A number, date or logical value that its field cannot read, in one record: the table opens, the
    // other records and fields read, and the bad value reads as its stored text.
    void unreadableValue_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        // Each row replaces one value of the middle record: field 0 is the number, 1 the date and
        // 2 the logical.
        QTest::newRow("letters in a number") << 0 << QByteArray("abc.def") << "abc.def";
        QTest::newRow("decimal comma") << 0 << QByteArray("25,00") << "25,00";
        QTest::newRow("two points") << 0 << QByteArray("1.2.3") << "1.2.3";
        QTest::newRow("inner blank") << 0 << QByteArray("1 2") << "1 2";
        QTest::newRow("two signs") << 0 << QByteArray("+-5") << "+-5";
        // The fallback text is decoded in the file's code page, so the expected value is letters,
        // not raw bytes.
        QTest::newRow("Latvian letters in a number") << 0 << QByteArray("\xF0\xE2") << QStringLiteral("šā");
        QTest::newRow("month 13") << 1 << QByteArray("20241340") << "20241340";
        QTest::newRow("date with dashes") << 1 << QByteArray("24-05-06") << "24-05-06";
        QTest::newRow("logical X") << 2 << QByteArray("X") << "X";
    }

    void unreadableValue() {
        QFETCH(int, field);
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        const QList<Column> cols = {{"N", 'N', 8, 2}, {"D", 'D', 8}, {"L", 'L', 1}, {"T", 'C', 4}};
        QList<QByteArray> bad = {"1.50", "20240506", "T", "bad"};
        bad[field] = stored;
        const QString file =
            path(QStringLiteral("unreadable_%1.dbf").arg(QTest::currentDataTag()).replace(' ', '_'));
        // Records 0 and 2 are valid, so a bad value in record 1 must spoil neither its neighbours
        // nor the open.
        QVERIFY(WriteAll(file, File(cols, {Record(cols, {"1", "20240101", "F", "one"}), Record(cols, bad),
                                           Record(cols, {"3", "", "", "six"})})));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->LiveCount(), 3);
        QVector<QVariant> expected = {1.5, QDate(2024, 5, 6), true, "bad"};
        expected[field] = text;
        // Reading a bad value must not throw; if it does, the row fails with the exception's
        // message.
        try {
            QCOMPARE(t->Record(1), expected);
            for (int f = 0; f < cols.size(); ++f)
                QCOMPARE(t->Value(1, f), expected[f]);
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.Message()));
        }
        QCOMPARE(t->Record(0), (QVector<QVariant>{1.0, QDate(2024, 1, 1), false, "one"}));
        // A blank date and a blank logical read as Null.
        QCOMPARE(t->Record(2), (QVector<QVariant>{3.0, QVariant(), QVariant(), "six"}));
    }

    void codePages_data() {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("text");
        // Driver byte 0x00 (none) and an unlisted byte both fall back to Windows-1257.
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
        // The driver byte, written as two hex digits, gives each row a file of its own.
        const QString file = path(QStringLiteral("cp_%1.dbf").arg(driver, 2, 16, QLatin1Char('0')));
        QFile::remove(file);
        // Record 0 holds the row's bytes under that driver byte, and they must read as the row's
        // text.
        QVERIFY(WriteAll(file, File(cols, {Record(cols, {byte})}, static_cast<unsigned char>(driver))));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->Value(0, 0).toString(), text);
        // Appending the decoded text again must store the very same bytes at record 1, field 0, so
        // the write uses the same code page as the read.
        t->Append({text});
        QCOMPARE(ReadAll(file).mid(FieldPosition(cols, 1, 0), byte.size()), byte);
    }

    // Tables this engine creates are Windows-1257 (language driver 0xCC), Latvian letters included, and
    // come back the same after the table is closed and opened again.
    void createdTableRoundTrip() {
        const QString file = path("roundtrip.dbf");
        DbfTable::Create(file, BankFields());
        // Byte 29 of the header is the language-driver byte.
        QCOMPARE(static_cast<unsigned char>(ReadAll(file).at(29)), 0xCC);
        {
            auto t = DbfTable::Open(file);
            QCOMPARE(t->LiveCount(), 0);
            t->Append(Question(1.0, kLatvian, 2));
        }
        const QByteArray bytes = ReadAll(file);
        // Each letter is stored as one byte in Windows-1257, and the test looks for that exact
        // byte run.
        QVERIFY(bytes.contains(kLatvianCp1257));
        auto t = DbfTable::Open(file);
        QCOMPARE(t->Record(0), Question(1.0, kLatvian, 2));
        // The field definitions survive as well, compared with the operator== defined above.
        QCOMPARE(t->Fields(), BankFields());
    }

    void createRefused_data() {
        QTest::addColumn<QVector<DbfField>>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("no fields") << QVector<DbfField>{} << "no fields";
        // ELEVENCHARS has 11 letters, and a dBASE field name holds at most 10.
        QTest::newRow("name too long") << QVector<DbfField>{{"ELEVENCHARS", 'C', 5, 0}} << "field name";
        QTest::newRow("name with a blank") << QVector<DbfField>{{"A B", 'C', 5, 0}} << "field name";
        // The two names differ only in case, which counts as the same name, just as it does for
        // FieldIndex.
        QTest::newRow("name twice") << QVector<DbfField>{{"A", 'C', 5, 0}, {"a", 'N', 5, 0}} << "twice";
        // 254 is the widest text field allowed, so 255 is refused.
        QTest::newRow("text too wide") << QVector<DbfField>{{"A", 'C', 255, 0}} << "1 to 254";
        QTest::newRow("no room for decimals") << QVector<DbfField>{{"A", 'N', 3, 2}} << "decimals";
        QTest::newRow("memo") << QVector<DbfField>{{"A", 'M', 10, 0}} << "type 'M' is not supported";
        QTest::newRow("type byte 0") << QVector<DbfField>{{"A", '\0', 10, 0}} << "type 0x00 is not supported";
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
        // A refused create must leave no file behind.
        QVERIFY(!QFileInfo::exists(file));
    }

    // A table is the file of exactly its name: not one whose extension differs in letter case or is
    // another, as the library under the engine would make of it.
    void exactFileNames() {
        // The upper-case extension is kept as given, and no lower-case twin appears.
        DbfTable::Create(path("UPPER.DBF"), {{"N", 'N', 4, 0}});
        QVERIFY(QFileInfo::exists(path("UPPER.DBF")));
        QVERIFY(!QFileInfo::exists(path("UPPER.dbf")));
        const QList<Column> cols = {{"T", 'C', 8}};
        // On a case-sensitive file system, two.dbf and two.DBF are separate files; each file's
        // record holds that file's own name.
        for (const QString name : {"two.dbf", "two.DBF", "bank.xyz", "bank.dbf"})
            QVERIFY(WriteAll(path(name), File(cols, {Record(cols, {name.toLatin1()})})));
        for (const QString name : {"two.DBF", "two.dbf", "bank.xyz"}) {
            // Each open must read its own file, which the stored name shows.
            auto t = DbfTable::Open(path(name));
            QCOMPARE(t->Value(0, 0), QVariant(name));
            t->Append({QStringLiteral("added")});
            // While t is held, this Open returns the same shared object, which has counted the
            // append.
            QCOMPARE(DbfTable::Open(path(name))->LiveCount(), 2);
        }
        // Appending to bank.xyz must not have touched bank.dbf.
        QCOMPARE(DbfTable::Open(path("bank.dbf"))->LiveCount(), 1);
    }

    void createReplacesNothing() {
        const QString file = path("existing.dbf");
        // The content is not a table at all; Create must refuse because the file exists, and must
        // not replace it.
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
        // A path spelled with "." and ".." that resolves to the same file.
        auto b = DbfTable::Open(dir_.path() + "/./../" + QDir(dir_.path()).dirName() + "/shared.dbf");
        QCOMPARE(a.get(), b.get());
        QVERIFY(QFile::link(file, path("shared_symlink.dbf")));
        // QFile::link makes a symbolic link, while the POSIX link() call makes a hard link, a
        // second name for the same file.
        QVERIFY(::link(QFile::encodeName(file).constData(),
                       QFile::encodeName(path("shared_hardlink.dbf")).constData()) == 0);
        QCOMPARE(DbfTable::Open(path("shared_symlink.dbf")).get(), a.get());
        QCOMPARE(DbfTable::Open(path("shared_hardlink.dbf")).get(), a.get());
        // Generation counts changes. Since a and b are one object, an append through b must raise
        // the count seen through a.
        const quint64 before = a->Generation();
        b->Append(Question(1.0, "q", 1));
        QCOMPARE(a->LiveCount(), 1);
        QVERIFY(a->Generation() > before);
        // Once both holders are gone, the next Open builds a new object, which reads the appended
        // record from the file.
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
        const int headerLength = HeaderLength(BankColumns()), recordLength = RecordLength(BankColumns());
        // Reads only the low 16 bits of the little-endian record count at offset 4, which is
        // enough for the few records here.
        auto count = [&](const QByteArray& b) {
            return static_cast<unsigned char>(b[4]) | static_cast<unsigned char>(b[5]) << 8;
        };
        // Append returns the new record's live index.
        QCOMPARE(t->Append(Question(1.0, "first", 1)), 0);
        QCOMPARE(t->Append(Question(QVariant(), QString(), 0)), 1);
        QByteArray b = ReadAll(file);
        QCOMPARE(count(b), 2);
        // The size is the header, two records and the one-byte end-of-file mark 0x1A.
        QCOMPARE(b.size(), headerLength + 2 * recordLength + 1);
        QCOMPARE(b.back(), '\x1A');
        const QDate today = QDate::currentDate();
        // Bytes 1 to 3 hold the last change as year minus 1900, month and day.
        QCOMPARE(QDate(1900 + static_cast<unsigned char>(b[1]), b[2], b[3]), today);
        // A blank deletion flag, then the first field, 10 wide with 2 decimals.
        QCOMPARE(b.mid(headerLength, 11), QByteArray("       1.00"));
        // A null number is written as blanks, never as asterisks.
        QCOMPARE(b.mid(headerLength + recordLength, 11), QByteArray(11, ' '));
        QVERIFY(!b.mid(headerLength).contains('*'));

        t->Update(0, Question(2.5, "changed", 3));
        // The 10 characters of the number, followed by the start of the text field.
        QCOMPARE(ReadAll(file).mid(headerLength + 1, 17), QByteArray("      2.50changed"));
        // Deleting sets the flag to '*' and keeps the record in the file, so the header count
        // stays 2.
        t->Delete(0);
        b = ReadAll(file);
        QCOMPARE(b.at(headerLength), '*');
        QCOMPARE(count(b), 2);
        QCOMPARE(t->LiveCount(), 1);
        // Live index 0 now maps to physical record 1.
        QCOMPARE(t->RecordAt(0), 1);
        // The new record is physical record 2 but live index 1.
        QCOMPARE(t->Append(Question(3.0, "third", 2)), 1);
        QCOMPARE(ReadAll(file).back(), '\x1A');
        t.reset();
        auto fresh = DbfTable::Open(file);
        QCOMPARE(fresh->LiveCount(), 2);
        QCOMPARE(fresh->Value(1, 1), QVariant("third"));
        // The Null number appended earlier is now live record 0.
        QVERIFY(!fresh->Value(0, 0).isValid());
    }

    // Deleting in various places keeps the live indexes and the physical records in step.
    void liveIndexes() {
        const QString file = path("live.dbf");
        // A single 4-wide whole-number field, in which record i holds the value i.
        DbfTable::Create(file, {{"N", 'N', 4, 0}});
        auto t = DbfTable::Open(file);
        for (int i = 0; i < 10; ++i)
            t->Append({i});
        // Live indexes shift after each delete. Once 9 and 0 are gone, live index 4 is the value
        // 5; then live index 4 is 6, and live index 1 is 2.
        for (int live : {9, 0, 4, 4, 1})
            t->Delete(live); // removes 9, 0, 5, 6, 2
        QCOMPARE(t->LiveCount(), 5);
        QVector<QVariant> left;
        for (int i = 0; i < t->LiveCount(); ++i)
            left.append(t->Value(i, 0));
        QCOMPARE(left, (QVector<QVariant>{1.0, 3.0, 4.0, 7.0, 8.0}));
        t.reset();
        auto again = DbfTable::Open(file);
        // After reopening, live index 3 is the value 7, which is physical record 7.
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
        // Drops the end-of-file mark, adds the other program's record and a new mark, and raises
        // the count to 2, as another writer would.
        b.chop(1);
        b += Record(BankColumns(), {"2.00", "theirs"}) + '\x1A';
        PutLe32(b, 4, 2);
        QVERIFY(WriteAll(file, b));
        // Our new record gets live index 2, so it lands after theirs and not over it.
        QCOMPARE(t->Append(Question(3.0, "ours again", 1)), 2);
        QCOMPARE(t->LiveCount(), 3);
        QCOMPARE(t->Value(1, 1), QVariant("theirs"));
        const QByteArray after = ReadAll(file);
        // Everything from byte 8 up to the old end-of-file mark must be unchanged: lengths,
        // descriptors and both earlier records. Bytes 0 to 7 hold version, date and count and are
        // left out of the comparison.
        QCOMPARE(after.left(b.size() - 1).mid(8), b.left(b.size() - 1).mid(8));
        // The low count byte is now 3.
        QCOMPARE(static_cast<int>(after[4]), 3);
        t.reset();
        QCOMPARE(ReadAll(file), after);
    }

    // A table that the open scans for its deletion flags in many reads (of 256 KiB, 1254 records of
    // 209 bytes): the deleted records at the reads' edges and a damaged flag far on are found.
    void largeTableScan() {
        // A record is 1 + 8 + 200 = 209 bytes, and 262144 / 209 gives 1254 whole records per 256
        // KiB read. Records 1253 and 1254 therefore sit on either side of the first read's edge.
        const QList<Column> cols = {{"N", 'N', 8}, {"T", 'C', 200}};
        const int count = 100000; // 20 MB of records
        const QList<int> deleted = {0, 1253, 1254, 24999, 25000, 50000, 74999, 99999};
        QByteArray records;
        records.reserve(count * 209);
        for (int i = 0; i < count; ++i)
            records += Record(cols, {QByteArray::number(i)}, deleted.contains(i) ? '*' : ' ');
        // Starts from the header of an empty file, drops its end mark, writes the count, then
        // appends every record and a new mark.
        QByteArray bytes = File(cols, {});
        bytes.chop(1);
        PutLe32(bytes, 4, count);
        bytes += records + '\x1A';
        const QString file = path("large.dbf");
        QVERIFY(WriteAll(file, bytes));
        {
            auto t = DbfTable::Open(file);
            QCOMPARE(t->LiveCount(), count - deleted.size());
            // Physical record 0 is deleted, so live record 0 is the one holding 1.
            QCOMPARE(t->Value(0, 0), QVariant(1.0));
            QCOMPARE(t->RecordAt(1251), 1252);
            // Three deleted records (0, 1253 and 1254) lie before physical record 1255, which
            // makes it live index 1252.
            QCOMPARE(t->RecordAt(1252), 1255);
            QCOMPARE(t->RecordAt(24995), 24998);
            // Five deleted records lie before physical record 25001, which makes it live index
            // 24996.
            QCOMPARE(t->RecordAt(24996), 25001);
            // The last physical record, 99999, is deleted, so the last live value is 99998.
            QCOMPARE(t->Value(t->LiveCount() - 1, 0), QVariant(99998.0));
        }
        // Gives the deletion flag of physical record 80000 a byte that is neither a blank nor '*'.
        bytes[HeaderLength(cols) + 80000 * RecordLength(cols)] = 'x';
        QVERIFY(WriteAll(file, bytes));
        try {
            DbfTable::Open(file);
            QFAIL("opened");
        } catch (const EDatabaseError& e) {
            // The message counts records from 1, so physical index 80000 is record 80001.
            QVERIFY2(e.Message().contains("record 80001 is damaged"), qPrintable(e.Message()));
        }
    }

    void refusedPost_data() {
        QTest::addColumn<QVector<QVariant>>("values");
        QTest::addColumn<QString>("message");
        // 71 one-byte characters, one more than the 70 that acceptedPost stores.
        QTest::newRow("text longer than the field") << Question(1.0, QString(71, 'x'), 1) << "longer";
        // kLatvian has 23 characters, each one byte in Windows-1257, so four copies make 92 bytes.
        QTest::newRow("Latvian text over 70 bytes") << Question(1.0, kLatvian.repeated(4), 1) << "longer";
        QTest::newRow("character not in Windows-1257")
            << Question(1.0, QStringLiteral("日本"), 1) << "code page";
        // With 2 decimals this is "12345678.00", 11 characters, one more than the -999999.99 that
        // fits in acceptedPost.
        QTest::newRow("number wider than the field") << Question(12345678.0, "q", 1) << "does not fit";
        QTest::newRow("more decimals than the field") << Question(1.125, "q", 1) << "decimals";
        QTest::newRow("more decimals, named as given")
            << Question(2.555, "q", 1) << "the number 2.555 has more than the 2 decimals";
        QTest::newRow("fraction in a whole-number field") << Question(1.0, "q", 0) << "decimals";
        QTest::newRow("text that is no number") << Question(QStringLiteral("abc"), "q", 1) << "not a number";
        QTest::newRow("date for a number") << Question(QDate(2020, 1, 1), "q", 1) << "not a number";
        QTest::newRow("infinity") << Question(qInf(), "q", 1) << "not a number";
        // One value where the table has six fields.
        QTest::newRow("too few values") << QVector<QVariant>{1.0} << "values given";
    }

    // A value the engine refuses leaves the file byte for byte as it was, for append and for update.
    void refusedPost() {
        QFETCH(QVector<QVariant>, values);
        QFETCH(QString, message);
        // This row's Question carries 0 in its last place. Field 5 is replaced by 1.5 here, so a
        // fraction goes into a whole-number field.
        if (QByteArray(QTest::currentDataTag()) == "fraction in a whole-number field") values[5] = 1.5;
        const QString file = path("refused_post.dbf");
        // Every row uses the same file name, and Create refuses an existing file, so the previous
        // row's file is removed first.
        QFile::remove(file);
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        t->Append(Question(1.0, "kept", 1));
        const QByteArray before = ReadAll(file);
        const quint64 generation = t->Generation();
        // The same values go through Append first and then through Update of record 0. After each,
        // the bytes, the live count and the generation must be as they were.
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
        // The text "9999" becomes the number 9999.0. 70 ž characters fill the text field exactly,
        // at one byte each.
        t->Append(Question(QStringLiteral("9999"), QString(70, QChar(0x017E)), 3));
        // -999999.99 takes all 10 characters of the first field.
        t->Append(Question(-999999.99, QString(), -999));
        // The values are blanks only, a no-break space, an empty string and " x" with a leading
        // blank.
        t->Append({1.0, QStringLiteral("  "), QStringLiteral("\u00A0"), QString(), QStringLiteral(" x"), 1});
        // A number that rounds to zero in its field is written without a sign.
        t->Append(Question(-1e-13, "q", -1e-13));
        QCOMPARE(t->Record(0), Question(9999.0, QString(70, QChar(0x017E)), 3));
        QCOMPARE(t->Value(1, 0), QVariant(-999999.99));
        QCOMPARE(t->Value(1, 5), QVariant(-999.0));
        QVERIFY(!t->Value(1, 1).isValid());
        // Only the padding blank makes a text blank; a no-break space is text, leading blanks stay.
        QCOMPARE(t->Record(2),
                 (QVector<QVariant>{1.0, QVariant(), QStringLiteral("\u00A0"), QVariant(), " x", 1.0}));
        const QByteArray bytes = ReadAll(file);
        // -1e-13 with 2 decimals is 0.00, written without a minus sign.
        QCOMPARE(bytes.mid(FieldPosition(BankColumns(), 3, 0), 10), QByteArray("      0.00"));
        // The same holds in the whole-number field 5.
        QCOMPARE(bytes.mid(FieldPosition(BankColumns(), 3, 5), 4), QByteArray("   0"));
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
            // Live index 2 is the third record, "dzēsts"; it stays in the file with its flag set.
            t->Delete(2);
            t->Append(Question(QVariant(), QString(), 0));
        }
        // The path goes in as a quoted Python string. Each row prints its deleted flag and its
        // values, with the padding of strings stripped.
        const QString out =
            RunPython(python, QStringLiteral("t = dbf.Table(%1)\n"
                                             "t.open(dbf.READ_ONLY)\n"
                                             "print(t.codepage.name, len(t), [f for f in t.field_names])\n"
                                             "for r in t:\n"
                                             "    print(dbf.is_deleted(r), '|'.join(repr(v.rstrip() if "
                                             "isinstance(v, str) else v) for v in r))\n")
                                  .arg(QStringLiteral("'%1'").arg(file)));
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        // One header line, then one line per physical record, the deleted one included.
        QCOMPARE(lines.size(), 5);
        // The module reports field names in lower case.
        QCOMPARE(lines[0],
                 QStringLiteral("cp1257 4 ['numurs', 'jautajums', 'var1', 'var2', 'var3', 'atbilde']"));
        QCOMPARE(lines[1], QStringLiteral("False 1.0|'%1'|'a'|'b'|'c'|2").arg(kLatvian));
        QCOMPARE(lines[2], QStringLiteral("False 2.5|'Otrais?'|'a'|'b'|'c'|3"));
        QCOMPARE(lines[3], QStringLiteral("True 3.0|'dzēsts'|'a'|'b'|'c'|1"));
        // The Null number reads as None.
        QCOMPARE(lines[4], QStringLiteral("False None|''|'a'|'b'|'c'|0"));
    }

    // A file python3-dbf writes in code page cp1257 opens here with the same values.
    void interopWrittenByPython() {
        const QString python = PythonWithDbf();
        if (python.isEmpty()) QSKIP("python3-dbf is not installed");
        const QString file = path("theirs.dbf");
        QFile::remove(file);
        // The script defines five fields, appends three records, deletes the third and prints "ok"
        // only if all of that ran.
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
        // The deleted third record is hidden, leaving two.
        QCOMPARE(t->LiveCount(), 2);
        QCOMPARE(t->Fields().size(), 5);
        QCOMPARE(t->Fields()[0], (DbfField{"NUMURS", 'N', 10, 2}));
        QCOMPARE(t->Record(0), (QVector<QVariant>{1.5, kLatvian, 2.0, QDate(2024, 2, 29), true}));
        // The record of all None values reads back as Null for both the number and the text.
        const QVector<QVariant> blank = t->Record(1);
        QCOMPARE(blank[1], QVariant());
        QCOMPARE(blank[0], QVariant());
        // ... and what we add to it, python3-dbf reads back.
        t->Append({4.0, QStringLiteral("mūsu"), 1, QDate(2000, 1, 2), false});
        // Releases the table before Python reads the file; the append is already in it.
        t.reset();
        const QString back = RunPython(
            python, QStringLiteral("t = dbf.Table('%1')\n"
                                   "t.open(dbf.READ_ONLY)\n"
                                   "r = t[-1]\n"
                                   "print(len(t), r.numurs, r.jautajums.rstrip(), r.atbilde, r.kad, r.ir)\n")
                        .arg(file));
        // len counts the deleted record too, which makes 4 records.
        QCOMPARE(back.trimmed(), QStringLiteral("4 4.0 mūsu 1 2000-01-02 False"));
    }
};

// QTEST_MAIN supplies main for TestDbf. Including the moc file adds the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TestDbf)
#include "test_dbf.moc"
