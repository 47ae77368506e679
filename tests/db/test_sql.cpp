// Local SQL over the dBASE tables: the numbering query, what SQLite makes of the tables it names, and
// how a statement names them.
#include "DbfTable.h"
#include "DbfWriter.h"
#include "LocalSql.h"
#include "QuestionBank.h"
#include "Table.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace db;
using namespace dbfkit;

namespace {

const QString kNumbering = QStringLiteral("SELECT MAX(NUMURS) FROM jautajumi.dbf");

// While one lives, every SQLite connection of the process (RunQuery's too) has the function
// delete_behind(), which answers 1 and on its first call deletes one record of a bank the way another
// program would: through a file description of its own, behind the open table's back, the file's
// time of change set apart from the table's last look at it. A statement so has the file change
// between two of its scans at a point the test chooses.
class DeleteBehind {
public:
    DeleteBehind(const QString& file, int record) {
        file_ = file;
        record_ = record;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(Register));
    }
    ~DeleteBehind() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(Register));
        file_.clear();
    }
    DeleteBehind(const DeleteBehind&) = delete;
    DeleteBehind& operator=(const DeleteBehind&) = delete;

private:
    static int Register(sqlite3* db, const char**, const sqlite3_api_routines*) {
        return sqlite3_create_function(db, "delete_behind", 0, SQLITE_UTF8, nullptr, Call, nullptr, nullptr);
    }
    static void Call(sqlite3_context* context, int, sqlite3_value**) {
        if (!file_.isEmpty()) {
            QFile f(file_);
            if (f.open(QIODevice::ReadWrite) && f.seek(FieldPosition(BankColumns(), record_, 0) - 1))
                f.write("*", 1);
            f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5), Qt::UTC),
                          QFileDevice::FileModificationTime);
            file_.clear();
        }
        sqlite3_result_int(context, 1);
    }
    static inline QString file_;
    static inline int record_ = 0;
};

} // namespace

class TestSql : public QObject {
    Q_OBJECT

private:
    // A fresh directory holding jautajumi.dbf with these numbers (a null for a blank one); the
    // records whose index is in deleted are deleted.
    std::unique_ptr<QTemporaryDir> Bank(const QVector<QVariant>& numbers, const QList<int>& deleted = {}) {
        auto dir = std::make_unique<QTemporaryDir>();
        const QString file = dir->filePath("jautajumi.dbf");
        DbfTable::Create(file, BankFields());
        auto t = DbfTable::Open(file);
        for (const QVariant& n : numbers)
            t->Append(Question(n));
        for (int i = deleted.size() - 1; i >= 0; --i)
            t->Delete(deleted[i]);
        return dir;
    }

private slots:
    void initTestCase() { initTestPlatform(); }

    void numbering_data() {
        QTest::addColumn<QVector<QVariant>>("numbers");
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<QVariant>("max");
        QTest::newRow("empty table: NULL") << QVector<QVariant>{} << QList<int>{} << QVariant();
        QTest::newRow("no record has a number: NULL")
            << QVector<QVariant>{QVariant(), QVariant()} << QList<int>{} << QVariant();
        QTest::newRow("1, 5, 3") << QVector<QVariant>{1.0, 5.0, 3.0} << QList<int>{} << QVariant(5.0);
        QTest::newRow("highest deleted")
            << QVector<QVariant>{1.0, 5.0, 3.0} << QList<int>{1} << QVariant(3.0);
        QTest::newRow("all deleted: NULL") << QVector<QVariant>{1.0, 2.0} << QList<int>{0, 1} << QVariant();
        QTest::newRow("blank among numbers")
            << QVector<QVariant>{QVariant(), 9998.0} << QList<int>{} << QVariant(9998.0);
        QTest::newRow("fraction") << QVector<QVariant>{2.5, 1.0} << QList<int>{} << QVariant(2.5);
    }

    void numbering() {
        QFETCH(QVector<QVariant>, numbers);
        QFETCH(QList<int>, deleted);
        QFETCH(QVariant, max);
        auto dir = Bank(numbers, deleted);
        const SqlResult r = RunQuery(dir->path(), kNumbering);
        QCOMPARE(r.columns, QStringList{"MAX(NUMURS)"});
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0].size(), 1);
        QCOMPARE(r.rows[0][0], max);
    }

    // The query reads the same open table as the cursors: a post is seen by the next query at once.
    void querySeesPosts() {
        auto dir = Bank({1.0});
        auto t = DbfTable::Open(dir->filePath("jautajumi.dbf"));
        t->Append(Question(2.0));
        QCOMPARE(RunQuery(dir->path(), kNumbering).rows[0][0], QVariant(2.0));
        t->Delete(1);
        QCOMPARE(RunQuery(dir->path(), kNumbering).rows[0][0], QVariant(1.0));
    }

    // Another program deletes the first record while a statement runs, during the first of the inner
    // scans a correlated subquery makes: every scan of the statement sees the table as the statement
    // found it, and the next statement sees the delete.
    void statementSeesOneStateOfTheTable() {
        auto dir = Bank({1.0, 2.0, 3.0});
        try {
            DeleteBehind other(dir->filePath("jautajumi.dbf"), 0);
            const SqlResult r =
                RunQuery(dir->path(), "SELECT o.NUMURS, (SELECT COUNT(*) FROM jautajumi.dbf i "
                                      "WHERE i.NUMURS <= o.NUMURS AND delete_behind()) "
                                      "FROM jautajumi.dbf o");
            QCOMPARE(r.rows, (QVector<QVector<QVariant>>{
                                 {1.0, qlonglong(1)}, {2.0, qlonglong(2)}, {3.0, qlonglong(3)}}));
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.Message()));
        }
        const SqlResult r = RunQuery(dir->path(), "SELECT NUMURS FROM jautajumi.dbf");
        QCOMPARE(r.rows, (QVector<QVector<QVariant>>{{2.0}, {3.0}}));
    }

    // Columns and their values as SQL sees them: whole-number fields as integers, text as text,
    // blanks as NULL; more than one table in a statement.
    void values() {
        auto dir = Bank({1.0, QVariant()});
        auto t = DbfTable::Open(dir->filePath("jautajumi.dbf"));
        t->Update(1, Question(QVariant(), QStringLiteral("Kāpēc?"), QVariant()));
        SqlResult r = RunQuery(dir->path(), "SELECT * FROM jautajumi.dbf");
        QCOMPARE(r.columns, (QStringList{"NUMURS", "JAUTAJUMS", "VAR1", "VAR2", "VAR3", "ATBILDE"}));
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows[0], (QVector<QVariant>{1.0, "q", "a", "b", "c", qlonglong(1)}));
        QCOMPARE(r.rows[1],
                 (QVector<QVariant>{QVariant(), QStringLiteral("Kāpēc?"), "a", "b", "c", QVariant()}));

        const QString other = dir->filePath("citi.dbf");
        DbfTable::Create(other, {{"KAD", 'D', 8, 0}, {"IR", 'L', 1, 0}});
        DbfTable::Open(other)->Append({QDate(2024, 5, 6), true});
        r = RunQuery(dir->path(),
                     "SELECT j.NUMURS, c.KAD, c.IR FROM jautajumi.dbf j, citi.dbf c WHERE j.NUMURS = 1");
        QCOMPARE(r.rows, (QVector<QVector<QVariant>>{{1.0, "2024-05-06", qlonglong(1)}}));
    }

    // A value its field cannot read comes as its stored text, the other rows as they are; of two
    // fields of one name the plain name is the first, the second is NAME:1.
    void foreignValues() {
        QTemporaryDir dir;
        const QList<Column> cols = {{"NUMURS", 'N', 10, 2}, {"NAME", 'C', 4}, {"NAME", 'C', 4}};
        QVERIFY(WriteAll(dir.filePath("citi.dbf"),
                         File(cols, {Record(cols, {"1", "a", "b"}), Record(cols, {"25,00", "c", "d"}),
                                     Record(cols, {"3", "e", "f"})})));
        SqlResult r = RunQuery(dir.path(), "SELECT * FROM citi.dbf");
        QCOMPARE(r.columns, (QStringList{"NUMURS", "NAME", "NAME:1"}));
        QCOMPARE(r.rows, (QVector<QVector<QVariant>>{{1.0, "a", "b"}, {"25,00", "c", "d"}, {3.0, "e", "f"}}));
        r = RunQuery(dir.path(), "SELECT NAME FROM citi.dbf WHERE NUMURS = 3");
        QCOMPARE(r.rows, (QVector<QVector<QVariant>>{{"e"}}));
    }

    // A statement names a table the way a table component does: its file name, exactly. Both find
    // the same file, or neither does.
    void fileNameMatchedExactly_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("the same name") << "jautajumi.dbf"
                                       << "jautajumi.dbf" << true;
        QTest::newRow("a capital letter") << "jautajumi.dbf"
                                          << "Jautajumi.dbf" << false;
        QTest::newRow("the extension in capitals") << "jautajumi.dbf"
                                                   << "jautajumi.DBF" << false;
        QTest::newRow("a file in capitals, so named") << "CITI.DBF"
                                                      << "CITI.DBF" << true;
        QTest::newRow("a file in capitals, named in lower case") << "CITI.DBF"
                                                                 << "citi.dbf" << false;
    }

    void fileNameMatchedExactly() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir dir;
        DbfTable::Create(dir.filePath(file), BankFields());
        bool queried = true;
        try {
            RunQuery(dir.path(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("does not exist"), qPrintable(e.Message()));
            queried = false;
        }
        QCOMPARE(queried, found);
        TTable table(nullptr);
        table.setDatabaseName(dir.path());
        table.setTableName(name);
        bool opened = true;
        try {
            table.Open();
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("does not exist"), qPrintable(e.Message()));
            opened = false;
        }
        QCOMPARE(opened, found);
    }

    // Forms of a statement that reads jautajumi.dbf (1, 2, 3): what it answers.
    void readingStatements_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("the same name twice")
            << "SELECT COUNT(*) FROM jautajumi.dbf a, jautajumi.dbf b WHERE b.NUMURS > a.NUMURS"
            << QVariant(qlonglong(3));
        QTest::newRow("other spellings in a literal and a comment")
            << "SELECT COUNT(*) FROM jautajumi.dbf WHERE JAUTAJUMS <> 'Jautajumi.dbf' -- JAUTAJUMI.DBF"
            << QVariant(qlonglong(3));
        QTest::newRow("the file name quoted") << "SELECT MAX(NUMURS) FROM \"jautajumi.dbf\"" << QVariant(3.0);
        QTest::newRow("the file name quoted and not")
            << "SELECT COUNT(*) FROM \"jautajumi.dbf\" a, jautajumi.dbf b WHERE b.NUMURS > a.NUMURS"
            << QVariant(qlonglong(3));
        QTest::newRow("the schema part quoted")
            << "SELECT MAX(NUMURS) FROM \"jautajumi\".dbf" << QVariant(3.0);
        QTest::newRow("a recursive query")
            << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
               "SELECT SUM(NUMURS * i) FROM n, jautajumi.dbf"
            << QVariant(36.0);
    }

    void readingStatements() {
        QFETCH(QString, statement);
        QFETCH(QVariant, answer);
        auto dir = Bank({1.0, 2.0, 3.0});
        try {
            QCOMPARE(RunQuery(dir->path(), statement).rows, (QVector<QVector<QVariant>>{{answer}}));
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.Message()));
        }
    }

    // A table named with a folder is refused, so a statement reaches no file outside the directory.
    void tableNamesStayInTheDirectory_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("a subfolder") << "\"sub/inner\".dbf";
        QTest::newRow("the folder above") << "\"../outer\".dbf";
        QTest::newRow("an absolute path") << "\"%1/outer\".dbf";
        QTest::newRow("a path quoted whole") << "\"../outer.dbf\"";
    }

    void tableNamesStayInTheDirectory() {
        QFETCH(QString, table);
        QTemporaryDir outer;
        QVERIFY(QDir(outer.path()).mkpath("program/sub"));
        DbfTable::Create(outer.filePath("outer.dbf"), BankFields());
        DbfTable::Create(outer.filePath("program/sub/inner.dbf"), BankFields());
        try {
            RunQuery(outer.filePath("program"),
                     "SELECT COUNT(*) FROM " + (table.contains("%1") ? table.arg(outer.path()) : table));
            QFAIL("the statement ran");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("file name alone"), qPrintable(e.Message()));
        }
    }

    // Statements refused, with a word of the message; %1 in a statement is the directory.
    void errors_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing table") << "SELECT MAX(NUMURS) FROM nav.dbf"
                                       << "does not exist";
        QTest::newRow("missing table, quoted") << "SELECT MAX(NUMURS) FROM \"nav.dbf\""
                                               << "does not exist";
        QTest::newRow("broken table") << "SELECT * FROM bojats.dbf"
                                      << "damaged";
        QTest::newRow("unknown column") << "SELECT MAX(NUMMURS) FROM jautajumi.dbf"
                                        << "no such column";
        QTest::newRow("syntax") << "SELECT MAX(NUMURS FROM jautajumi.dbf"
                                << "syntax error";
        QTest::newRow("two statements") << "SELECT 1; SELECT 2"
                                        << "one statement";
        QTest::newRow("attach a file") << "ATTACH 'x.db' AS x"
                                       << "not authorized";
        QTest::newRow("the module over a path") << "CREATE VIRTUAL TABLE temp.x USING dbf('%1/t1.dbf')"
                                                << "not authorized";
        QTest::newRow("the module as a function") << "SELECT * FROM dbf('%1/t1.dbf')"
                                                  << "no such table: dbf";
        QTest::newRow("make a table") << "CREATE TEMP TABLE x(a)"
                                      << "not authorized";
        QTest::newRow("drop the table") << "DROP TABLE jautajumi.dbf"
                                        << "not authorized";
        QTest::newRow("a pragma") << "PRAGMA writable_schema = ON"
                                  << "not authorized";
        QTest::newRow("change the table") << "DELETE FROM jautajumi.dbf"
                                          << "may not be modified";
        QTest::newRow("names differing in case") << "SELECT COUNT(*) FROM jautajumi.dbf a, Jautajumi.dbf b"
                                                 << "differ only in case";
        QTest::newRow("extensions differing in case")
            << "SELECT COUNT(*) FROM jautajumi.dbf a WHERE NUMURS IN (SELECT NUMURS FROM \"jautajumi\".DBF)"
            << "differ only in case";
        QTest::newRow("eleven tables") << "SELECT * FROM t1.dbf, t2.dbf, t3.dbf, t4.dbf, t5.dbf, t6.dbf, "
                                          "t7.dbf, t8.dbf, t9.dbf, t10.dbf, t11.dbf"
                                       << "at most 10";
    }

    void errors() {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        auto dir = Bank({1.0});
        QVERIFY(WriteAll(dir->filePath("bojats.dbf"), QByteArray("\x03garbage", 8)));
        for (int i = 1; i <= 11; ++i)
            DbfTable::Create(dir->filePath(QStringLiteral("t%1.dbf").arg(i)), {{"N", 'N', 2, 0}});
        for (const char* other : {"Jautajumi.dbf", "jautajumi.DBF"})
            DbfTable::Create(dir->filePath(other), BankFields());
        const QByteArray before = ReadAll(dir->filePath("jautajumi.dbf"));
        try {
            RunQuery(dir->path(), statement.replace("%1", dir->path()));
            QFAIL("the statement ran");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QCOMPARE(ReadAll(dir->filePath("jautajumi.dbf")), before);
        QVERIFY(!QFileInfo::exists(dir->filePath("x.db")));
    }

    // Ten tables is the most one statement may name.
    void tenTables() {
        auto dir = Bank({});
        QStringList names;
        for (int i = 1; i <= 10; ++i) {
            DbfTable::Create(dir->filePath(QStringLiteral("t%1.dbf").arg(i)), {{"N", 'N', 2, 0}});
            names.append(QStringLiteral("t%1.dbf").arg(i));
        }
        const SqlResult r = RunQuery(dir->path(), "SELECT COUNT(*) FROM " + names.join(", "));
        QCOMPARE(r.rows[0][0], QVariant(qlonglong(0)));
    }
};

QTEST_MAIN(TestSql)
#include "test_sql.moc"
