// The data components under the quiz: table cursors, fields, data source states, the query, and the
// data grid's model (checked by QAbstractItemModelTester) bound and unbound.
#include "DBGridModel.h"
#include "Db.h"
#include "DbfFile.h"
#include "QuizFixture.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <unistd.h>

namespace {

// A form holding the quiz's connection, a table on the bank with dynamic fields, a data source and a
// grid on it.
class Bench : public TForm {
public:
    explicit Bench(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 600, 300);
        database = new TDatabase(this, QStringLiteral("Database1"));
        database->setDatabaseName(QStringLiteral("dbVidrel"));
        database->setDriverName(QStringLiteral("STANDARD"));
        database->setConnected(true);
        table = new TTable(this, QStringLiteral("tBank"));
        table->setDatabaseName(QStringLiteral("dbVidrel"));
        table->setTableName(QStringLiteral("jautajumi.dbf"));
        source = new TDataSource(this, QStringLiteral("sBank"));
        source->setDataSet(table);
        grid = new TDBGrid(this, QStringLiteral("grid"));
        grid->SetBounds(0, 0, 600, 300);
        grid->setDataSource(source);
    }
    TDatabase* database;
    TTable* table;
    TDataSource* source;
    TDBGrid* grid;
};

// A data set of three rows whose second row cannot be read, as a record of a file that another
// program has cut short: every read of it fails.
class HalfReadable : public TDataSet {
public:
    explicit HalfReadable(TComponent* owner) : TDataSet(owner, QStringLiteral("tHalf")) {}
    ~HalfReadable() override { CloseOnDestroy(); }

protected:
    void InternalOpen() override { BindFields({{QStringLiteral("T"), ftString, 10}}); }
    void InternalClose() override {}
    int StoredCount() const override { return 3; }
    QVector<QVariant> StoredRecord(int index) const override {
        if (index == 1) throw EDatabaseError(QStringLiteral("record 2 cannot be read"));
        return {QStringLiteral("row %1").arg(index + 1)};
    }
    int StoredColumns() const override { return 1; }
};

// A table that notes which of its records the data set reads (by index), however it reads them.
class CountingTable : public TTable {
public:
    using TTable::TTable;
    mutable QSet<int> read;

protected:
    QVector<QVariant> StoredRecord(int index) const override {
        read.insert(index);
        return TTable::StoredRecord(index);
    }
    QVector<QVariant> StoredRead(int index, QByteArray& version) const override {
        read.insert(index);
        return TTable::StoredRead(index, version);
    }
    QVariant StoredValue(int index, int column) const override {
        read.insert(index);
        return TTable::StoredValue(index, column);
    }
};

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every cell of the model in every role the view asks for, and the headers.
void readEveryCell(QAbstractItemModel* m) {
    for (int r = 0; r < m->rowCount(); ++r) {
        m->headerData(r, Qt::Vertical);
        for (int c = 0; c < m->columnCount(); ++c) {
            m->headerData(c, Qt::Horizontal);
            for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole, Qt::ToolTipRole})
                m->index(r, c).data(role);
            m->flags(m->index(r, c));
        }
    }
}

} // namespace

class TestDbGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }

    void cursorAndFields() {
        ScratchDir dir;
        QVector<Question> bank = Numbered(3);
        bank[1] = {QVariant(), QStringLiteral("Tukšs?"), QVariant(), QVariant(), QVariant(), QVariant()};
        WriteBank(bank);
        TApplication app;
        auto* form = new Bench(&app);
        QStringList states;
        form->source->OnStateChange = [&](TObject*) { states << QString::number(form->source->State()); };
        form->table->Open();
        QCOMPARE(states, QStringList{QString::number(dsBrowse)});
        TTable* t = form->table;
        QCOMPARE(t->RecordCount(), 3);
        QCOMPARE(t->FieldCount(), 6);
        QCOMPARE(t->FieldByName(QStringLiteral("Atbilde")), t->Fields()[5]);
        QCOMPARE(t->FindField(QStringLiteral("nav")), nullptr);
        try {
            t->FieldByName(QStringLiteral("Nav"));
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Field 'Nav' not found"));
        }
        t->Prior();
        QVERIFY(t->Bof());
        QCOMPARE(t->RecNo(), 1);
        t->Next();
        // Blank fields: Null, empty text, 0.
        QVERIFY(t->FieldByName(QStringLiteral("NUMURS"))->Value().isNull());
        QCOMPARE(t->FieldByName(QStringLiteral("VAR2"))->AsString(), QString());
        QCOMPARE(t->FieldByName(QStringLiteral("ATBILDE"))->AsInteger(), 0);
        t->Next();
        t->Next();
        QVERIFY(t->Eof());
        QCOMPARE(t->RecNo(), 3);
        QCOMPARE(t->FieldByName(QStringLiteral("NUMURS"))->AsFloat(), 3.0);
        try {
            t->FieldByName(QStringLiteral("VAR1"))->setAsString(QStringLiteral("x"));
            QFAIL("no error");
        } catch (const EDatabaseError&) {
        }
        // An error in OnNewRecord abandons the new record and goes on to the caller.
        t->OnNewRecord = [](TDataSet*) { throw EConvertError(QStringLiteral("bad")); };
        QVERIFY_THROWS_EXCEPTION(EConvertError, t->Append());
        QCOMPARE(t->State(), dsBrowse);
        QCOMPARE(t->RecordCount(), 3);
        QCOMPARE(states, (QStringList{QString::number(dsBrowse), QString::number(dsInsert),
                                      QString::number(dsBrowse)}));
        t->OnNewRecord = nullptr;
        // A second cursor on the file sees what the first posts.
        auto* other = new TTable(form, QStringLiteral("tOther"));
        other->setDatabaseName(QStringLiteral("dbVidrel"));
        other->setTableName(QStringLiteral("jautajumi.dbf"));
        other->Open();
        t->Append();
        t->FieldByName(QStringLiteral("JAUTAJUMS"))->setAsString(QStringLiteral("Ceturtais?"));
        QCOMPARE(other->RecordCount(), 3);
        t->Post();
        QCOMPARE(other->RecordCount(), 4);
        other->Last();
        QCOMPARE(other->FieldByName(QStringLiteral("JAUTAJUMS"))->AsString(), QStringLiteral("Ceturtais?"));
    }

    void queryAndEmptyTable() {
        ScratchDir dir;
        WriteBank({});
        TApplication app;
        auto* form = new Bench(&app);
        form->table->Open();
        QCOMPARE(form->table->RecordCount(), 0);
        QCOMPARE(form->table->FieldByName(QStringLiteral("JAUTAJUMS"))->AsString(), QString());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, form->table->Delete());
        auto* q = new TQuery(form, QStringLiteral("q"));
        q->setDatabaseName(QStringLiteral("dbVidrel"));
        q->SQL()->Add(QStringLiteral("SELECT MAX(NUMURS) FROM jautajumi.dbf"));
        q->Open();
        QCOMPARE(q->RecordCount(), 1);
        QVERIFY(q->Fields()[0]->Value().isNull());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q->Edit());
        // Changing the statement closes the query.
        q->SQL()->Clear();
        QVERIFY(!q->Active());
    }

    void unboundGridIsEmpty() {
        TApplication app;
        auto* form = new TForm(&app);
        form->SetBounds(0, 0, 400, 200);
        auto* grid = new TDBGrid(form, QStringLiteral("grid"));
        grid->SetBounds(10, 10, 300, 150);
        QAbstractItemModelTester tester(grid->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        form->Show();
        QCOMPARE(grid->Model()->rowCount(), 0);
        QCOMPARE(grid->Model()->columnCount(), 0);
        QTest::keyClick(grid->View(), Qt::Key_Insert);
        QTest::keyClick(grid->View(), Qt::Key_Down);
        QCOMPARE(grid->Model()->rowCount(), 0);
        QCOMPARE(grid->SelectedField(), nullptr);
    }

    void modelFollowsEveryChange() {
        ScratchDir dir;
        WriteBank(Numbered(4));
        TApplication app;
        auto* form = new Bench(&app);
        QAbstractItemModelTester tester(form->grid->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModel* m = form->grid->Model();
        int resets = 0, changes = 0;
        connect(m, &QAbstractItemModel::modelReset, this, [&] { ++resets; });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    QVERIFY(roles.contains(Qt::DisplayRole));
                    ++changes;
                });
        form->table->Open();
        form->Show();
        QCOMPARE(resets, 1);
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NUMURS"));
        TTable* t = form->table;
        t->Next();
        t->Insert();
        QCOMPARE(m->rowCount(), 5);
        t->FieldByName(QStringLiteral("JAUTAJUMS"))->setAsString(QStringLiteral("Jauns?"));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Jauns?"));
        // Posted, the new record goes to the end of the file.
        t->Post();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->index(4, 1).data().toString(), QStringLiteral("Jauns?"));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Jautājums 2?"));
        QCOMPARE(form->grid->View()->currentIndex().row(), 4);
        t->Append();
        t->Cancel();
        QCOMPARE(m->rowCount(), 5);
        t->First();
        t->Delete();
        QCOMPARE(m->rowCount(), 4);
        t->Edit();
        const int before = changes;
        t->FieldByName(QStringLiteral("VAR1"))->setAsString(QStringLiteral("Z"));
        QCOMPARE(changes, before + 1);
        t->Cancel();
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("A2"));
        // Nothing changed, nothing told.
        const int quiet = changes;
        form->grid->setDataSource(form->source);
        QCOMPARE(changes, quiet);
        QCOMPARE(resets, 1);
        t->Close();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(m->columnCount(), 0);
    }

    void refusedDeleteKeepsTheRows_data() {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("the write fails") << true;
        QTest::newRow("another program changed the record") << false;
    }

    // A delete that the storage refuses: the views were told the row would go, and see it come back
    // with its values; the rows after it never show out of place.
    void refusedDeleteKeepsTheRows() {
        QFETCH(bool, writeFails);
        ScratchDir dir;
        WriteBank(Numbered(3));
        TApplication app;
        auto* form = new Bench(&app);
        QAbstractItemModelTester tester(form->grid->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        form->table->Open();
        form->Show();
        TTable* t = form->table;
        t->Next();
        QCOMPARE(t->FieldByName(QStringLiteral("JAUTAJUMS"))->AsString(), QStringLiteral("Jautājums 2?"));
        struct NoRoom {
            ~NoRoom() { db::DbfFile::SetWriteStep({}); }
        } noRoom;
        if (writeFails) {
            db::DbfFile::SetWriteStep([](int, const void*, long long, long long) {
                errno = ENOSPC;
                return -1LL;
            });
        } else {
            StoreRaw(1, 2, "Cits");
        }
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Delete());
        QAbstractItemModel* m = form->grid->Model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Jautājums 2?"));
        QCOMPARE(m->index(1, 2).data().toString(),
                 writeFails ? QStringLiteral("A2") : QStringLiteral("Cits"));
        QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("Jautājums 3?"));
    }

    // A move out of a changed row that the storage refuses (the disk is full) is one error, however
    // the key moves on: Tab at the row's last cell tries no second post through the cell editor or
    // the focus chain.
    void refusedMoveIsOneError() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        const QByteArray before = ReadBytes(QStringLiteral("jautajumi.dbf"));
        TApplication app;
        auto* form = new Bench(&app);
        form->table->Open();
        form->Show();
        TTable* t = form->table;
        QTableView* view = form->grid->View();
        QVERIFY(waitFor([&] { return view->hasFocus(); }));
        t->Append();
        t->FieldByName(QStringLiteral("JAUTAJUMS"))->setAsString(QStringLiteral("Jauns?"));
        view->setCurrentIndex(form->grid->Model()->index(3, 5));
        int posts = 0;
        struct NoRoom {
            ~NoRoom() { db::DbfFile::SetWriteStep({}); }
        } noRoom;
        // The new record does not fit; putting back the end mark it overwrote does.
        db::DbfFile::SetWriteStep([&](int fd, const void* data, long long size, long long offset) {
            if (size == 1) return static_cast<long long>(pwrite(fd, data, 1, offset));
            ++posts;
            errno = ENOSPC;
            return -1LL;
        });
        // Answers enough for every box a fault would show, so that the test fails instead of waiting.
        ModalAnswerer answerer;
        for (int i = 0; i < 4; ++i)
            answerer.pushClick(QStringLiteral("OK"));
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(waitFor([&] { return !answerer.seen().isEmpty(); }));
        QCoreApplication::processEvents();
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY2(answerer.seen().first().contains(QStringLiteral("No space left on device")),
                 qPrintable(answerer.seen().first()));
        QCOMPARE(posts, 1);
        QCOMPARE(t->State(), dsInsert);
        QCOMPARE(ReadBytes(QStringLiteral("jautajumi.dbf")), before);
    }

    // Values that their fields cannot read (another program's "25,00" in a number, letters in the
    // answer) read as the stored text, in the fields and in the grid; reading them as a number is the
    // platform's conversion error; everything else of the bank reads as usual.
    void unreadableValuesShowAsStored() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        StoreRaw(1, 0, "25,00");
        StoreRaw(2, 5, "x.y");
        TApplication app;
        auto* form = new Bench(&app);
        QAbstractItemModelTester tester(form->grid->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        form->table->Open();
        form->Show();
        QAbstractItemModel* m = form->grid->Model();
        readEveryCell(m);
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("25,00"));
        QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("x.y"));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Jautājums 2?"));
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("3"));
        TTable* t = form->table;
        t->Next();
        QCOMPARE(t->FieldByName(QStringLiteral("NUMURS"))->AsString(), QStringLiteral("25,00"));
        QCOMPARE(t->FieldByName(QStringLiteral("NUMURS"))->Value(), QVariant(QStringLiteral("25,00")));
        try {
            t->FieldByName(QStringLiteral("NUMURS"))->AsFloat();
            QFAIL("read as a number");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QStringLiteral("'25,00' is not a valid floating point value"));
        }
        QCOMPARE(t->FieldByName(QStringLiteral("ATBILDE"))->AsInteger(), 2);
        t->Next();
        QCOMPARE(t->FieldByName(QStringLiteral("ATBILDE"))->AsString(), QStringLiteral("x.y"));
        try {
            t->FieldByName(QStringLiteral("ATBILDE"))->AsInteger();
            QFAIL("read as a number");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QStringLiteral("'x.y' is not a valid integer value"));
        }
        // Held in an edit, the stored text shows as before; a typed number takes its place.
        t->Edit();
        QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("x.y"));
        t->FieldByName(QStringLiteral("ATBILDE"))->setAsString(QStringLiteral("3"));
        QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("3"));
        t->Post();
        QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("3"));
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("25,00"));
    }

    // A record that cannot be read at all: the view's reads of it give nothing and raise nothing, the
    // other rows show, and the error is shown once, after the view's callback, however often the
    // view paints the row.
    void aReadErrorStaysInTheGrid() {
        TApplication app;
        auto* form = new TForm(&app);
        form->SetBounds(0, 0, 400, 200);
        auto* data = new HalfReadable(form);
        auto* source = new TDataSource(form, QStringLiteral("sHalf"));
        source->setDataSet(data);
        auto* grid = new TDBGrid(form, QStringLiteral("grid"));
        grid->SetBounds(0, 0, 400, 200);
        grid->setDataSource(source);
        QAbstractItemModelTester tester(grid->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        answerer.pushClick(QStringLiteral("OK"));
        data->Open();
        form->Show();
        QAbstractItemModel* m = grid->Model();
        readEveryCell(m);
        QCOMPARE(m->index(1, 0).data().toString(), QString());
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("row 3"));
        grid->View()->grab();
        QVERIFY(waitFor([&] { return answerer.seen().size() == 1; }));
        QCOMPARE(answerer.seen().first().section(QLatin1Char('|'), 1),
                 QStringLiteral("record 2 cannot be read."));
        grid->View()->grab();
        readEveryCell(m);
        QCoreApplication::processEvents();
        QCOMPARE(answerer.seen().size(), 1);
    }

    // The grid's model on its own, without a view: it follows the data set, tells a view what to do
    // by its signals, and hands an error of its reads to its runner once, after the read.
    void modelWithoutAView() {
        TComponent owner;
        auto* data = new HalfReadable(&owner);
        auto* source = new TDataSource(&owner, QStringLiteral("sHalf"));
        source->setDataSet(data);
        QStringList errors;
        DBGridModel model([&](const std::function<void()>& action) {
            try {
                action();
                return true;
            } catch (const Exception& e) {
                errors << e.Message();
                return false;
            }
        });
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList heard;
        connect(&model, &DBGridModel::rowsReread, this, [&] { heard << "reread"; });
        connect(&model, &DBGridModel::currentRowMoved, this, [&] { heard << "moved"; });
        connect(&model, &DBGridModel::aboutToPost, this, [&] { heard << "post"; });
        connect(&model, &DBGridModel::editEnded, this, [&] { heard << "ended"; });
        model.setSource(source);
        QCOMPARE(heard, QStringList());
        data->Open();
        QCOMPARE(heard, (QStringList{"reread", "ended"}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 1);
        readEveryCell(&model);
        readEveryCell(&model);
        QCOMPARE(model.index(1, 0).data(), QVariant());
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("row 3"));
        QVERIFY(errors.isEmpty());
        QTRY_COMPARE(errors, QStringList{QStringLiteral("record 2 cannot be read")});
        heard.clear();
        data->Insert();
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
        data->CheckBrowseMode();
        QCOMPARE(model.rowCount(), 3);
        // The new row came and went, moving the current row each time; the view was asked to write its
        // editor before the data set left dsInsert, and to close it after.
        QCOMPARE(heard, (QStringList{"moved", "moved", "post", "moved", "moved", "ended"}));
        data->Close();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QCOMPARE(errors.size(), 1);
    }

    // The title row shows with dgTitles, also on a grid that has no column.
    void titleRowWithoutColumns() {
        ScratchDir dir;
        WriteBank(Numbered(1));
        TApplication app;
        auto* form = new Bench(&app);
        form->table->Open();
        auto* unbound = new TDBGrid(form, QStringLiteral("unbound"));
        unbound->SetBounds(0, 0, 300, 150);
        form->Show();
        QVERIFY(waitFor([&] { return unbound->View()->isVisible(); }));
        QHeaderView* titles = unbound->View()->horizontalHeader();
        QVERIFY(titles->isVisible());
        QVERIFY(titles->height() > 0);
        QCOMPARE(titles->height(), form->grid->View()->horizontalHeader()->height());
        unbound->setOptions(unbound->Options() & ~dgTitles);
        QVERIFY(!titles->isVisible());
    }

    // The grid sizes its title row and its indicator column itself; the headers ask for just that size,
    // so that nothing is measured for a size the view would not take (in a hidden window neither).
    void headersAskForTheSizeTheGridGives() {
        ScratchDir dir;
        WriteBank(Numbered(300));
        TApplication app;
        auto* form = new Bench(&app);
        form->table->Open();
        const QHeaderView* titles = form->grid->View()->horizontalHeader();
        const QHeaderView* indicator = form->grid->View()->verticalHeader();
        QVERIFY(titles->minimumHeight() > 0);
        QCOMPARE(titles->sizeHint().height(), titles->minimumHeight());
        QCOMPARE(indicator->sizeHint().width(), indicator->minimumWidth());
        QCOMPARE(indicator->minimumWidth(), indicator->maximumWidth());
    }

    // A large table shows at once: the grid reads the records in sight, at the top and, once
    // scrolled there, at the bottom, and none in between.
    void largeTableShowsWithoutReadingAll() {
        ScratchDir dir;
        QVector<Question> bank;
        for (int i = 1; i <= 20000; ++i)
            bank.append({double(i), QStringLiteral("J%1?").arg(i), QString(), QString(), QString(), 1});
        WriteBank(bank);
        TApplication app;
        auto* form = new Bench(&app);
        auto* table = new CountingTable(form, QStringLiteral("tCounted"));
        table->setDatabaseName(QStringLiteral("dbVidrel"));
        table->setTableName(QStringLiteral("jautajumi.dbf"));
        form->source->setDataSet(table);
        table->Open();
        form->Show();
        QTableView* view = form->grid->View();
        view->grab();
        QCOMPARE(form->grid->Model()->rowCount(), 20000);
        // The rows in sight, and as many again for what the view reads around them.
        const int screenful =
            2 * (view->viewport()->height() / view->verticalHeader()->defaultSectionSize() + 1);
        QVERIFY2(table->read.size() <= screenful, qPrintable(QString::number(table->read.size())));
        QVERIFY(table->read.contains(0));
        table->read.clear();
        view->scrollToBottom();
        view->grab();
        QVERIFY2(table->read.size() <= screenful, qPrintable(QString::number(table->read.size())));
        QVERIFY(table->read.contains(19999));
        QCOMPARE(form->grid->Model()->index(19999, 1).data().toString(), QStringLiteral("J20000?"));
    }
};

QTEST_MAIN(TestDbGrid)
#include "tst_dbgrid.moc"
