// The data components on the engine, without a window: logical and date fields read and written
// through a table, and the errors of connections, the session, tables and queries.
#include "Database.h"
#include "DbfWriter.h"
#include "Fields.h"
#include "Query.h"
#include "Session.h"
#include "Table.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace dbfkit;

namespace {

// A table of one logical and one date field, as another program may write it.
const QList<Column> kKinds = {{"IR", 'L', 1}, {"KAD", 'D', 8}};
// Indexes into kKinds, so the field under test is Fields()[field] and its neighbour, the other
// column, is 1 - field.
constexpr int kLogical = 0, kDate = 1;

// Something done with components owned by owner in the folder dir, which is to fail.
using Step = std::function<void(TComponent* owner, const QString& dir)>;

// Makes a connection component named "Database1" under owner, with the STANDARD driver unless a
// test asks for another; tests pass "PARADOX" to get the unknown-driver error.
TDatabase* Connection(TComponent* owner, const QString& name,
                      const QString& driver = QStringLiteral("STANDARD")) {
    auto* d = new TDatabase(owner, QStringLiteral("Database1"));
    d->setDatabaseName(name);
    d->setDriverName(driver);
    return d;
}

// The component name "tKinds" is the prefix the expected dataset error messages start with;
// database may be a connection name or a folder path, and both are tried below.
TTable* TableOn(TComponent* owner, const QString& database, const QString& file) {
    auto* t = new TTable(owner, QStringLiteral("tKinds"));
    t->setDatabaseName(database);
    t->setTableName(file);
    return t;
}

} // namespace

// Lets a Step be stored in a QTest data row, so componentErrors_data can add a column of Step and
// componentErrors can QFETCH it.
Q_DECLARE_METATYPE(Step)

class TestComponents : public QObject {
    Q_OBJECT

private:
    // One temporary folder shared by every test function; each test that needs kinds.dbf writes it
    // anew there, so no test depends on what an earlier one left.
    QTemporaryDir dir_;

    // kinds.dbf in a folder of its own, holding one record of these stored bytes.
    TTable* OpenKinds(TComponent* owner, const QByteArray& logical, const QByteArray& date) {
        // The file is written byte by byte rather than through the engine, so a test can store
        // values the engine itself would never write.
        const QString file = dir_.filePath(QStringLiteral("kinds.dbf"));
        // On a failed write the caller gets nullptr, and its QVERIFY(t) fails the test instead of
        // touching a missing file.
        if (!WriteAll(file, File(kKinds, {Record(kKinds, {logical, date})}))) return nullptr;
        // The folder itself is the database name here, so no connection component is needed.
        TTable* t = TableOn(owner, dir_.path(), QStringLiteral("kinds.dbf"));
        t->Open();
        return t;
    }
    // The stored bytes of one field of the first record, as the file holds them now.
    QByteArray Stored(int field) const {
        // Reads the file from disk each time, so the comparison sees what Post actually wrote, not
        // what the component holds in memory.
        return ReadAll(dir_.filePath(QStringLiteral("kinds.dbf")))
            .mid(FieldPosition(kKinds, 0, field), kKinds[field].width);
    }

private slots:
    void initTestCase() {
        // Runs once, before any test function makes a component.
        initTestPlatform();
        // The temporary folder must exist before any test writes kinds.dbf into it.
        QVERIFY(dir_.isValid());
    }

    // A logical column is a Boolean field, shown as "True" or "False"; a date column a Date field,
    // shown as day.month.year. Blanks are Null and show as nothing; a stored value that the kind
    // cannot read shows as it is stored.
    void logicalAndDateRead_data() {
        QTest::addColumn<QByteArray>("logical");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QString>("logicalText");
        QTest::addColumn<QVariant>("logicalValue");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QVariant>("dateValue");
        // Each row stores the two bytes, then expects the text and value each field shows for
        // them.
        QTest::newRow("true, a leap day") << QByteArray("T") << QByteArray("20240229") << "True"
                                          << QVariant(true) << "29.02.2024" << QVariant(QDate(2024, 2, 29));
        // An empty date is padded by Record to eight blanks, which reads as Null; the lower-case
        // "f" shows that letter case is ignored.
        QTest::newRow("false in lower case, no date")
            << QByteArray("f") << QByteArray() << "False" << QVariant(false) << "" << QVariant();
        QTest::newRow("yes, the first day") << QByteArray("Y") << QByteArray("00010101") << "True"
                                            << QVariant(true) << "01.01.0001" << QVariant(QDate(1, 1, 1));
        QTest::newRow("no, the last day") << QByteArray("n") << QByteArray("99991231") << "False"
                                          << QVariant(false) << "31.12.9999" << QVariant(QDate(9999, 12, 31));
        // "?" and an all-zero date are both read as Null, not as unreadable values.
        QTest::newRow("unknown, zero date")
            << QByteArray("?") << QByteArray("00000000") << "" << QVariant() << "" << QVariant();
        // Month 13 makes the date unreadable, and X is no logical letter, so both come back as the
        // stored text.
        QTest::newRow("unreadable values") << QByteArray("X") << QByteArray("20241340") << "X"
                                           << QVariant("X") << "20241340" << QVariant("20241340");
    }

    void logicalAndDateRead() {
        QFETCH(QByteArray, logical);
        QFETCH(QByteArray, date);
        QFETCH(QString, logicalText);
        QFETCH(QVariant, logicalValue);
        QFETCH(QString, dateText);
        QFETCH(QVariant, dateValue);
        TComponent owner;
        TTable* t = OpenKinds(&owner, logical, date);
        QVERIFY(t);
        // The names are given in other letter cases than the columns' "IR" and "KAD", so the
        // lookup must ignore case.
        TField* ir = t->FieldByName(QStringLiteral("ir"));
        TField* kad = t->FieldByName(QStringLiteral("Kad"));
        QVERIFY(dynamic_cast<TBooleanField*>(ir));
        QVERIFY(dynamic_cast<TDateField*>(kad));
        QCOMPARE(ir->DataType(), ftBoolean);
        QCOMPARE(kad->DataType(), ftDate);
        QCOMPARE(ir->AsString(), logicalText);
        QCOMPARE(ir->Value(), logicalValue);
        // A field is Null exactly when the row expects no value.
        QCOMPARE(ir->IsNull(), !logicalValue.isValid());
        QCOMPARE(kad->AsString(), dateText);
        QCOMPARE(kad->Value(), dateValue);
    }

    // What a logical or date field takes, as text or as a value of its kind, and what that puts in
    // the file once posted; what it refuses is refused before anything reaches the file.
    void logicalAndDateWritten_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("stored"); // empty: refused
        QTest::addColumn<QString>("error");
        QTest::newRow("True") << kLogical << QVariant("True") << QByteArray("T") << "";
        QTest::newRow("false") << kLogical << QVariant("false") << QByteArray("F") << "";
        QTest::newRow("TRUE with blanks") << kLogical << QVariant(" TRUE ") << QByteArray("T") << "";
        QTest::newRow("the value false") << kLogical << QVariant(false) << QByteArray("F") << "";
        // Empty text is taken and stores a blank, unlike the single letters refused below.
        QTest::newRow("no text: a blank logical value") << kLogical << QVariant("") << QByteArray(" ") << "";
        // A stored T reads as True, yet the text "T" is refused: only whole words are taken as
        // text.
        QTest::newRow("T is no logical text")
            << kLogical << QVariant("T") << QByteArray() << "'T' is not a valid boolean value";
        QTest::newRow("ja") << kLogical << QVariant("ja") << QByteArray()
                            << "'ja' is not a valid boolean value";
        QTest::newRow("day.month.year") << kDate << QVariant("06.05.2024") << QByteArray("20240506") << "";
        QTest::newRow("a date") << kDate << QVariant(QDate(2000, 1, 2)) << QByteArray("20000102") << "";
        QTest::newRow("no text: a blank date") << kDate << QVariant("") << QByteArray(8, ' ') << "";
        // Only day.month.year text is taken as a date; the ISO form is refused.
        QTest::newRow("ISO date") << kDate << QVariant("2024-05-06") << QByteArray()
                                  << "'2024-05-06' is not a valid date";
        QTest::newRow("31 February") << kDate << QVariant("31.02.2024") << QByteArray()
                                     << "'31.02.2024' is not a valid date";
    }

    void logicalAndDateWritten() {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, stored);
        QFETCH(QString, error);
        TComponent owner;
        // Starts from known values F and 19991231, so the untouched field can be checked after the
        // post.
        TTable* t = OpenKinds(&owner, "F", "19991231");
        QVERIFY(t);
        // The file as it was before the edit, to show that a refused value reaches nothing on
        // disk.
        const QByteArray before = ReadAll(dir_.filePath(QStringLiteral("kinds.dbf")));
        TField* f = t->Fields()[field];
        t->Edit();
        try {
            // Text rows go through setAsString, other rows through setValue, so both ways in are
            // covered.
            if (value.typeId() == QMetaType::QString)
                f->setAsString(value.toString());
            else
                f->setValue(value);
            t->Post();
            // Reached only when Post succeeded; a row that expected an error then fails here.
            QVERIFY2(error.isEmpty(), "taken");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), error);
            // After a refusal the dataset stays in edit, so the value can be corrected or the edit
            // cancelled.
            QCOMPARE(t->State(), dsEdit);
            QCOMPARE(ReadAll(dir_.filePath(QStringLiteral("kinds.dbf"))), before);
            return;
        }
        QCOMPARE(Stored(field), stored);
        // For the logical field (0) this checks the date (1) is still 19991231; for the date it
        // checks the logical is still F.
        QCOMPARE(Stored(1 - field), field == kLogical ? QByteArray("19991231") : QByteArray("F"));
    }

    // Persistent fields of these kinds are checked against the file's columns like the others.
    void logicalAndDateFieldsCheckedAtOpen() {
        TComponent owner;
        TTable* t = TableOn(&owner, dir_.path(), QStringLiteral("kinds.dbf"));
        // A file with both columns and no records; the table was only configured above, not
        // opened.
        QVERIFY(WriteAll(dir_.filePath(QStringLiteral("kinds.dbf")), File(kKinds, {})));
        auto* ir = new TBooleanField(&owner, QStringLiteral("tKindsIR"));
        ir->setFieldName(QStringLiteral("IR"));
        ir->setDataSet(t);
        auto* kad = new TDateField(&owner, QStringLiteral("tKindsKAD"));
        kad->setFieldName(QStringLiteral("KAD"));
        kad->setDataSet(t);
        // Both persistent fields match their columns, so the open succeeds and no extra fields are
        // made.
        t->Open();
        QCOMPARE(t->FieldCount(), 2);
        t->Close();
        // The date field now names the logical column, so the open must fail with the expected
        // Date against the actual Boolean.
        kad->setFieldName(QStringLiteral("IR"));
        try {
            t->Open();
            QFAIL("opened");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("tKinds: Type mismatch for field 'IR', expecting: Date actual: Boolean"));
        }
        // A failed open leaves the table closed.
        QVERIFY(!t->Active());
    }

    // A cursor on an empty table, once another cursor on the file added records, goes to the first
    // of them with Next, and on from there.
    void nextOnAnEmptyTableAfterOthersAdded() {
        const QString file = dir_.filePath(QStringLiteral("kinds.dbf"));
        QVERIFY(WriteAll(file, File(kKinds, {})));
        TComponent owner;
        TTable* t = TableOn(&owner, dir_.path(), QStringLiteral("kinds.dbf"));
        t->Open();
        // t sees no records at its open; the records are added afterwards by the second cursor on
        // the same file.
        QVERIFY(t->IsEmpty());
        TTable* other = TableOn(&owner, dir_.path(), QStringLiteral("kinds.dbf"));
        other->Open();
        for (const char* date : {"20240101", "20240102"}) {
            other->Append();
            // Only the date is set; the logical field is left as the append gives it.
            other->FieldByName(QStringLiteral("KAD"))->setValue(QDate::fromString(date, "yyyyMMdd"));
            other->Post();
        }
        // Next on t must find the records the other cursor posted, though t had none when opened.
        t->Next();
        QCOMPARE(t->RecNo(), 1);
        QVERIFY(!t->Eof());
        QCOMPARE(t->FieldByName(QStringLiteral("KAD"))->Value(), QVariant(QDate(2024, 1, 1)));
        t->Next();
        QCOMPARE(t->RecNo(), 2);
        t->Next();
        QVERIFY(t->Eof());
        // Next past the last record sets Eof and leaves the cursor on record 2.
        QCOMPARE(t->RecNo(), 2);
    }

    // A connection finds its folder in its PATH parameter, or takes the current one; a table or
    // query finds its connection by name in any letter case, connecting it, or takes a database
    // name that is a folder for that folder.
    void connectionsFindTheirFolder() {
        QTemporaryDir other;
        QVERIFY(WriteAll(QDir(other.path()).filePath(QStringLiteral("kinds.dbf")),
                         File(kKinds, {Record(kKinds, {"T", "20240506"}), Record(kKinds, {"F", ""})})));
        TComponent owner;
        TDatabase* d = Connection(&owner, QStringLiteral("dbCiti"));
        // The parameter is given with blanks around "=" and a lower-case key, and the connection
        // still takes its folder from it.
        d->setParams({QStringLiteral("path = ") + other.path()});
        QCOMPARE(Session->SessionName(), QStringLiteral("Default"));
        // The session finds the connection by name with the letters in another case.
        QCOMPARE(Session->FindDatabase(QStringLiteral("DBCITI")), d);
        // Defining the connection does not connect it; the table's open below does.
        QVERIFY(!d->Connected());
        TTable* t = TableOn(&owner, QStringLiteral("dbciti"), QStringLiteral("kinds.dbf"));
        t->Open();
        QVERIFY(d->Connected());
        QCOMPARE(d->Directory(), QDir(other.path()).absolutePath());
        QCOMPARE(t->RecordCount(), 2);
        // A folder path as the database name reads the same file with no connection involved.
        TTable* byFolder = TableOn(&owner, other.path(), QStringLiteral("kinds.dbf"));
        byFolder->Open();
        QCOMPARE(byFolder->RecordCount(), 2);
        d->Close();
        // Closing the connection clears its folder.
        QVERIFY(d->Directory().isEmpty());
        d->setParams({});
        const QString current = QDir::currentPath();
        // With no PATH parameter the connection takes the current folder at its open; the old
        // current folder is put back right after, and the connection keeps the folder it took.
        QVERIFY(QDir::setCurrent(other.path()));
        d->Open();
        QDir::setCurrent(current);
        QCOMPARE(d->Directory(), QDir(other.path()).absolutePath());
        auto* q = new TQuery(&owner, QStringLiteral("qTemp"));
        q->setDatabaseName(QStringLiteral("DbCiti"));
        // Of the two stored records only the first has IR true, so the count is 1.
        q->SQL()->Add(QStringLiteral("SELECT COUNT(*) FROM kinds.dbf WHERE IR"));
        q->Open();
        QCOMPARE(q->Fields()[0]->AsInteger(), 1);
    }

    void componentErrors_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("a connection without a name")
            << Step([](TComponent* o, const QString&) { Connection(o, QString())->Open(); })
            << "Missing DatabaseName property";
        QTest::newRow("another driver")
            << Step([](TComponent* o, const QString&) { Connection(o, "dbX", "PARADOX")->Open(); })
            << "Unknown driver: PARADOX";
        QTest::newRow("a missing folder") << Step([](TComponent* o, const QString& dir) {
            TDatabase* d = Connection(o, "dbX");
            d->setParams({"PATH=" + dir + "/nav"});
            d->Open();
        }) << "Directory %1/nav does not exist";
        QTest::newRow("two connections of one name") << Step([](TComponent* o, const QString&) {
            Connection(o, "dbX")->Open();
            // The second name differs only in letter case and is still a duplicate.
            Connection(o, "DBX")->Open();
        }) << "Duplicate database name 'DBX'";
        QTest::newRow("a connected database renamed") << Step([](TComponent* o, const QString&) {
            TDatabase* d = Connection(o, "dbX");
            d->Open();
            d->setDatabaseName("dbY");
        }) << "Cannot perform this operation on an open database";
        QTest::newRow("a connected database's driver changed") << Step([](TComponent* o, const QString&) {
            TDatabase* d = Connection(o, "dbX");
            d->Open();
            // Even setting the driver it already has is refused while connected.
            d->setDriverName("STANDARD");
        }) << "Cannot perform this operation on an open database";
        QTest::newRow("a database nobody defined")
            << Step([](TComponent* o, const QString&) { TableOn(o, "dbNav", "kinds.dbf")->Open(); })
            << "Unknown database: dbNav";
        // The table's open connects the named connection, and the connection's error surfaces from
        // the table's Open.
        QTest::newRow("the connection fails the table's open") << Step([](TComponent* o, const QString&) {
            Connection(o, "dbX", "PARADOX");
            TableOn(o, "dbX", "kinds.dbf")->Open();
        }) << "Unknown driver: PARADOX";
        QTest::newRow("a table without a name")
            << Step([](TComponent* o, const QString& dir) { TableOn(o, dir, QString())->Open(); })
            << "tKinds: Missing TableName property";
        QTest::newRow("an open table renamed") << Step([](TComponent* o, const QString& dir) {
            TTable* t = TableOn(o, dir, "kinds.dbf");
            t->Open();
            t->setTableName("citi.dbf");
        }) << "tKinds: Cannot perform this operation on an open dataset";
        QTest::newRow("an open table moved to another database")
            << Step([](TComponent* o, const QString& dir) {
                   TTable* t = TableOn(o, dir, "kinds.dbf");
                   t->Open();
                   t->setDatabaseName("dbX");
               })
            << "tKinds: Cannot perform this operation on an open dataset";
        // Next on a table never opened.
        QTest::newRow("a closed table moved")
            << Step([](TComponent* o, const QString& dir) { TableOn(o, dir, "kinds.dbf")->Next(); })
            << "tKinds: Cannot perform this operation on a closed dataset";
        QTest::newRow("a query without a statement") << Step([](TComponent* o, const QString& dir) {
            auto* q = new TQuery(o, "qTemp");
            q->setDatabaseName(dir);
            // A statement of only blanks counts as no statement.
            q->SQL()->Add("  ");
            q->Open();
        }) << "qTemp: No SQL statement available";
        QTest::newRow("an open query moved to another database")
            << Step([](TComponent* o, const QString& dir) {
                   auto* q = new TQuery(o, "qTemp");
                   q->setDatabaseName(dir);
                   q->SQL()->Add("SELECT 1");
                   q->Open();
                   q->setDatabaseName("dbX");
               })
            << "qTemp: Cannot perform this operation on an open dataset";
    }

    // Each is refused with the platform's message.
    void componentErrors() {
        QFETCH(Step, step);
        QFETCH(QString, message);
        // Every row starts from an empty kinds.dbf in the shared folder, so steps that open a
        // table have a file to open.
        QVERIFY(WriteAll(dir_.filePath(QStringLiteral("kinds.dbf")), File(kKinds, {})));
        TComponent owner;
        try {
            step(&owner, dir_.path());
            // Reached only when the step threw nothing, which fails the row.
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            // Messages holding %1 name the folder, known only at run time.
            QCOMPARE(e.Message(), message.contains(QLatin1String("%1")) ? message.arg(dir_.path()) : message);
        }
    }
};

// The moc output for this file's Q_OBJECT class is included after the test main.
QTEST_MAIN(TestComponents)
#include "test_components.moc"
