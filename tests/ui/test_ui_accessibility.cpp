// What a screen reader learns of the controls through Qt's accessibility interfaces: the roles of radio
// buttons, the captions of panels, the cells of the colour grid and of the data grid.
#include "Application.h"
#include "ColorGrid.h"
#include "Db.h"
#include "DbfTable.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "RadioGroup.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

TForm* newForm() {
    auto* f = new TForm(Application);
    f->setCaption(QStringLiteral("Form"));
    f->setClientSize(400, 300);
    return f;
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestUiAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    void init() { new TApplication; }
    void cleanup() { delete Application; }

    // Radio buttons are radio buttons, alone on a form and in a radio group, checked or not.
    void radioButtonsAreRadioButtons() {
        TForm* f = newForm();
        auto* ending = new TRadioButton(f, "ra");
        ending->setCaption("nepierakstiet");
        auto* group = new TRadioGroup(f, "RadioGroup1");
        group->SetBounds(0, 100, 236, 49);
        group->setItems({"Uz ekrāna", "Uz papīra"});
        group->setItemIndex(0);
        f->Show();
        for (TRadioButton* r : {ending, group->Button(0), group->Button(1)}) {
            QAccessibleInterface* iface = accessible(r->RadioButton());
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->state().checked, r->Checked());
        }
        QCOMPARE(accessible(group->Button(1)->RadioButton())->text(QAccessible::Name),
                 QStringLiteral("Uz papīra"));
    }

    // A panel's caption is its name, and follows it. (The events that tell a running screen reader of
    // a change cannot be seen here: without a screen reader Qt sends none.)
    void panelCaptionIsItsName() {
        TForm* f = newForm();
        auto* status = new TPanel(f, "Statusbar");
        status->SetBounds(0, 235, 400, 19);
        f->Show();
        status->setCaption("Gatavs darbam");
        QAccessibleInterface* iface = accessible(status->Widget());
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Gatavs darbam"));
        status->setCaption(" ");
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral(" "));
    }

    // The colour grid is a list of its sixteen colours by name; the chosen cell is the selected one.
    void colourGridCellsAreNamed() {
        TForm* f = newForm();
        auto* grid = new TColorGrid(f, "Palete");
        grid->SetBounds(16, 8, 100, 100);
        f->Show();
        QAccessibleInterface* iface = accessible(grid->Widget());
        QVERIFY(iface);
        QCOMPARE(iface->childCount(), TColorGrid::CellCount);
        QStringList names;
        for (int i = 0; i < iface->childCount(); ++i)
            names << iface->child(i)->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver",
                                     "Gray", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));
        const auto selected = [iface] {
            QList<int> cells;
            for (int i = 0; i < iface->childCount(); ++i)
                if (iface->child(i)->state().selected) cells << i;
            return cells;
        };
        QCOMPARE(selected(), QList<int>{0});
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, grid->CellRect(9).center());
        QCOMPARE(grid->ForegroundIndex(), 9);
        QCOMPARE(selected(), QList<int>{9});
        // The cell under a point, and each cell's place on the screen.
        const QPoint red = grid->Widget()->mapToGlobal(grid->CellRect(9).center());
        QAccessibleInterface* atRed = iface->childAt(red.x(), red.y());
        QVERIFY(atRed);
        QCOMPARE(atRed->text(QAccessible::Name), QStringLiteral("Red"));
        QVERIFY(atRed->rect().contains(red));
        QCOMPARE(iface->indexOfChild(atRed), 9);
    }

    // The data grid reads as a table: the titles, the values of the cells and the current cell.
    void dataGridReadsAsATable() {
        ScratchDir dir;
        db::DbfTable::Create("jautajumi.dbf", {{"NUMURS", 'N', 10, 2}, {"JAUTAJUMS", 'C', 70, 0}});
        {
            auto file = db::DbfTable::Open("jautajumi.dbf");
            file->Append({1.0, QStringLiteral("Kas ir vijole?")});
            file->Append({2.0, QStringLiteral("Kas ir čells?")});
        }
        TForm* f = newForm();
        auto* database = new TDatabase(f, "Database1");
        database->setDatabaseName("dbVidrel");
        database->setDriverName("STANDARD");
        database->setConnected(true);
        auto* table = new TTable(f, "tJautajumi");
        table->setDatabaseName("dbVidrel");
        table->setTableName("jautajumi.dbf");
        auto* source = new TDataSource(f, "sJautajumi");
        source->setDataSet(table);
        auto* grid = new TDBGrid(f, "dbgJautajumi");
        grid->SetBounds(0, 0, 400, 300);
        grid->setDataSource(source);
        table->Open();
        table->Next();
        f->Show();
        grid->SetFocus();
        QVERIFY(QTest::qWaitForWindowActive(f->Window()));

        QAccessibleInterface* iface = accessible(grid->View());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* t = iface->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->columnDescription(1), QStringLiteral("JAUTAJUMS"));
        QCOMPARE(t->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Kas ir čells?"));
        QAccessibleInterface* current = t->cellAt(1, 0);
        QVERIFY(current->state().focused);
        QVERIFY(current->tableCellInterface()->isSelected());
    }
};

QTEST_MAIN(TestUiAccessibility)
#include "test_ui_accessibility.moc"
