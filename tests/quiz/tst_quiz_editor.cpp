// The question bank editor: its buttons following the table's state, the save question, the grid's
// editing rules and the numbering of new questions.
#include "EditorDriver.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

// Qt Test runs each private slot in declaration order. Each slot creates its own ScratchDir and
// writes its bank before it constructs Editor, so the grid opens on exactly that content; for
// example, Numbered(3) yields three rows.
class TestQuizEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, before any other slot, so the platform setup is done before
    // the first Editor exists.
    void initTestCase() { initTestPlatform(); }

    // The opening state: Browse buttons, a six-column grid, and the number column showing each
    // record's number as text (row 2 of Numbered(3) shows "3").
    void opensInBrowseWithTheBankInTheGrid() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        Editor editor;
        QCOMPARE(fDati->Caption(), QStringLiteral("Jautājumi"));
        QCOMPARE(buttons(), kBrowse);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(model()->columnCount(), 6);
        QCOMPARE(model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Jautājums"));
        QCOMPARE(model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Trešais Variants"));
        QCOMPARE(cell(2, 0), QStringLiteral("3"));
        QCOMPARE(cell(2, 1), QStringLiteral("Jautājums 3?"));
        // The question column is wider than the number column, as their display widths say.
        QVERIFY(view()->columnWidth(1) > 3 * view()->columnWidth(0));
        // Glyphs as stored: two images side by side where NumGlyphs is 2.
        QCOMPARE(fDati->BtnPievienot->Glyph().size(), QSize(50, 25));
        QCOMPARE(fDati->BtnPievienot->NumGlyphs(), 2);
        QCOMPARE(fDati->BtnBeigt->Glyph().size(), QSize(25, 25));
        QCOMPARE(fDati->BtnAtcelt->NumGlyphs(), 2);
        // Neither the add button nor the confirm button carries a tooltip; the cast to TControl*
        // lets one loop cover both button types.
        for (TControl* b :
             {static_cast<TControl*>(fDati->BtnPievienot), static_cast<TControl*>(fDati->BtnApstip)})
            QVERIFY(b->Widget()->toolTip().isEmpty());
    }

    // The first typed character moves the table from browse to edit and switches the buttons to
    // the editing set. The confirm button posts the record, puts the table back in browse and
    // returns the keyboard to the grid.
    void typingEditsAndConfirmSaves() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        {
            Editor editor;
            clickCell(1, 1);
            type(QStringLiteral("J"));
            QCOMPARE(fDati->tJautajumi->State(), dsEdit);
            QCOMPARE(buttons(), kEditing);
            type(QStringLiteral("auns?"));
            click(fDati->BtnApstip);
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
            QCOMPARE(buttons(), kBrowse);
            QVERIFY(fDati->dbgJautajumi->Focused());
            QCOMPARE(cell(1, 1), QStringLiteral("Jauns?"));
        }
        // This runs after the inner scope has destroyed the Editor, so it reads what was actually
        // written to the file: row 1's question replaced and row 0 unchanged.
        QCOMPARE(questionsOnDisk(), (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Jauns?")}));
    }

    // Return only hands the cell's text to the record, and the table stays in edit. The cancel
    // button then drops the whole record change, so cell (0, 2) shows its stored "A1" again.
    void cancelButtonDiscards() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        Editor editor;
        clickCell(0, 2);
        type(QStringLiteral("Cits"));
        key(Qt::Key_Return);
        click(fDati->BtnAtcelt);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(cell(0, 2), QStringLiteral("A1"));
        QCOMPARE(buttons(), kBrowse);
    }

    // Each row gives the button pressed in the save question (or Esc or the close box), whether
    // the editor is left by its own button or by closing the window, whether the window stays
    // visible, and the first question on disk afterwards.
    void saveQuestion_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("onDisk");
        QTest::newRow("Yes saves") << "Yes" << true << false << "Mainīts";
        QTest::newRow("No discards") << "No" << false << false << "Jautājums 1?";
        QTest::newRow("Cancel keeps it open") << "Cancel" << true << true << "Jautājums 1?";
        QTest::newRow("Esc keeps it open") << "Esc" << false << true << "Jautājums 1?";
        QTest::newRow("its close box keeps it open") << "close" << true << true << "Jautājums 1?";
    }
    void saveQuestion() {
        QFETCH(QString, answer);
        QFETCH(bool, byButton);
        QFETCH(bool, stays);
        QFETCH(QString, onDisk);
        ScratchDir dir;
        WriteBank(Numbered(2));
        {
            Editor editor;
            clickCell(0, 1);
            type(QStringLiteral("Mainīts"));
            key(Qt::Key_Return);
            // The answers are queued before the close is requested, because the Confirm box is
            // modal; otherwise the close call would block waiting for a user.
            ModalAnswerer answerer;
            if (answer == "Esc")
                answerer.push([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            else if (answer == "close")
                answerer.pushClose();
            else
                answerer.pushClick(answer);
            if (byButton)
                click(fDati->BtnBeigt);
            else
                fDati->Window()->close();
            // Each entry recorded by the answerer is "title|text". Exactly one Confirm box is
            // expected, whichever way the close was asked for.
            QCOMPARE(answerer.seen(), QStringList{QStringLiteral("Confirm|Vai saglabāt izmaiņas ?")});
            QCOMPARE(fDati->Window()->isVisible(), stays);
            // When the window stays open, the pending change must survive: still in edit, editing
            // buttons shown, and the grid focused again. The focus returns later than the close
            // call, so it is polled with waitFor.
            if (stays) {
                QCOMPARE(fDati->tJautajumi->State(), dsEdit);
                QCOMPARE(buttons(), kEditing);
                QVERIFY(waitFor([] { return fDati->dbgJautajumi->Focused(); }));
            } else {
                QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
            }
        }
        QCOMPARE(questionsOnDisk().first(), onDisk);
    }

    // A click alone does not enter edit, so leaving asks nothing. Reopening through the menu
    // action shows the same window on the same record: RecNo counts from 1, so RecNo 2 is view row
    // 1.
    void closingWithoutAChangeAsksNothing() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        Editor editor;
        clickCell(1, 1);
        ModalAnswerer answerer;
        click(fDati->BtnBeigt);
        QVERIFY(!fDati->Window()->isVisible());
        QVERIFY(answerer.seen().isEmpty());
        // Shown again it is the same window on the same record.
        fJautajumi->Jautjumi1->Action()->trigger();
        QVERIFY(fDati->Window()->isVisible());
        QCOMPARE(fDati->tJautajumi->RecNo(), 2);
        QCOMPARE(view()->currentIndex().row(), 1);
    }

    // The add button appends a third grid row in insert state and focuses the grid. Leaving with
    // that row untouched drops it silently, so both the table and the model are back to two rows.
    void anUntouchedNewRecordGoesWhenTheFocusLeaves() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        Editor editor;
        click(fDati->BtnPievienot);
        QCOMPARE(fDati->tJautajumi->State(), dsInsert);
        QCOMPARE(buttons(), kEditing);
        QCOMPARE(model()->rowCount(), 3);
        QVERIFY(fDati->dbgJautajumi->Focused());
        ModalAnswerer answerer;
        click(fDati->BtnBeigt);
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!fDati->Window()->isVisible());
        QCOMPARE(fDati->tJautajumi->RecordCount(), 2);
        QCOMPARE(model()->rowCount(), 2);
    }

    // The delete button removes the current record without asking. Ctrl+Delete in the grid asks
    // first: a Cancel answer leaves two rows and an OK answer leaves one. Both the editor's table
    // and the quiz window's table then count 1 record.
    void deleting() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        Editor editor;
        ModalAnswerer answerer;
        clickCell(0, 1);
        click(fDati->BtnDzest);
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(cell(0, 1), QStringLiteral("Jautājums 2?"));
        QVERIFY(waitFor([] { return fDati->dbgJautajumi->Focused(); }));
        // The grid's own delete key asks first.
        answerer.pushClick(QStringLiteral("Cancel"));
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(model()->rowCount(), 2);
        answerer.pushClick(QStringLiteral("OK"));
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(answerer.seen(), (QStringList{QStringLiteral("Confirm|Delete record?"),
                                               QStringLiteral("Confirm|Delete record?")}));
        QCOMPARE(fDati->tJautajumi->RecordCount(), 1);
        QCOMPARE(fJautajumi->tJautajumi->RecordCount(), 1);
    }

    // On an empty bank the delete button raises one error box, which the queued OK answers. The
    // editor stays in browse with its window open.
    void deleteOnAnEmptyBankIsAnError() {
        ScratchDir dir;
        WriteBank({});
        Editor editor;
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnDzest);
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY2(answerer.seen().first().endsWith(
                     QStringLiteral("|Cannot perform this operation on an empty dataset.")),
                 qPrintable(answerer.seen().first()));
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(buttons(), kBrowse);
        QVERIFY(fDati->Window()->isVisible());
    }

    // The model tester checks that the model's row insert and remove signals stay consistent while
    // the grid adds and drops rows in the steps below.
    void gridEditingRules() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        Editor editor;
        QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Insert inserts before the current row, numbered.
        clickCell(1, 1);
        // The new row takes the number after the highest stored one (2 + 1 = 3), even though it
        // sits at row 1. Its vertical header shows "*" while it is pending.
        key(Qt::Key_Insert);
        QCOMPARE(fDati->tJautajumi->State(), dsInsert);
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(view()->currentIndex().row(), 1);
        QCOMPARE(cell(1, 0), QStringLiteral("3"));
        QCOMPARE(model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        // Leaving the untouched new row drops it.
        key(Qt::Key_Up);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(view()->currentIndex().row(), 0);
        // Down from the last row appends; typing into the new row and leaving it posts it.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(fDati->tJautajumi->State(), dsInsert);
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(view()->currentIndex().row(), 2);
        QCOMPARE(view()->currentIndex().column(), 1);
        type(QStringLiteral("Treshais?"));
        key(Qt::Key_Up);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(fDati->tJautajumi->RecordCount(), 3);
        QCOMPARE(cell(2, 1), QStringLiteral("Treshais?"));
        QCOMPARE(cell(2, 0), QStringLiteral("3"));
        // Esc first undoes the cell, then cancels the record's change.
        clickCell(0, 2);
        type(QStringLiteral("Cits"));
        key(Qt::Key_Escape);
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        QCOMPARE(cell(0, 2), QStringLiteral("A1"));
        key(Qt::Key_Escape);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        // A change committed in one cell and then left with the row is posted.
        clickCell(0, 3);
        type(QStringLiteral("Otrais"));
        key(Qt::Key_Return);
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        clickCell(1, 3);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(cell(0, 3), QStringLiteral("Otrais"));
        QCOMPARE(view()->currentIndex().row(), 1);
    }

    // An empty grid must hold the keyboard before Down can start a record. Down starts insert with
    // number 1; Right moves to the question column before typing.
    void anEmptyBankGrowsFromTheGrid() {
        ScratchDir dir;
        WriteBank({});
        {
            Editor editor;
            view()->setFocus();
            QVERIFY(waitFor([] { return fDati->dbgJautajumi->Focused(); }));
            key(Qt::Key_Down);
            QCOMPARE(fDati->tJautajumi->State(), dsInsert);
            QCOMPARE(cell(0, 0), QStringLiteral("1"));
            key(Qt::Key_Right);
            type(QStringLiteral("Pirmais?"));
            click(fDati->BtnApstip);
            QCOMPARE(fDati->tJautajumi->RecordCount(), 1);
            QCOMPARE(fJautajumi->tJautajumi->RecordCount(), 1);
        }
        QCOMPARE(questionsOnDisk(), QStringList{QStringLiteral("Pirmais?")});
    }

    // The expected number is the highest stored NUMURS plus one, and records with no number count
    // as none. For example, {1, 5, 3} gives 6, {-7} gives -6 and an empty bank gives 1. A
    // fractional maximum or a result of 10000 is refused, and the error text is compared after the
    // box's title.
    void numbering_data() {
        QTest::addColumn<QVariantList>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty bank") << QVariantList{} << "1"
                                    << "";
        QTest::newRow("no numbers") << QVariantList{QVariant(), QVariant()} << "1"
                                    << "";
        QTest::newRow("1 5 3") << QVariantList{1.0, 5.0, 3.0} << "6"
                               << "";
        QTest::newRow("9998") << QVariantList{9998.0} << "9999"
                              << "";
        QTest::newRow("negative") << QVariantList{-7.0} << "-6"
                                  << "";
        QTest::newRow("2.5") << QVariantList{1.0, 2.5} << ""
                             << "'2.5' is not a valid integer value.";
        QTest::newRow("9999: five digits do not fit") << QVariantList{9999.0} << ""
                                                      << "Nākamais numurs 10000 neietilpst četros ciparos.";
    }
    void numbering() {
        QFETCH(QVariantList, numbers);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        ScratchDir dir;
        QVector<Question> bank;
        // Every record gets the question "J?" and the given NUMURS; a null QVariant stores a
        // record without a number.
        for (const QVariant& n : numbers)
            bank.append({n, QStringLiteral("J?"), QString(), QString(), QString(), 1});
        WriteBank(bank);
        Editor editor;
        ModalAnswerer answerer;
        if (!error.isEmpty()) answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnPievienot);
        // On success the new record is appended after the existing rows at row numbers.size(). It
        // is not marked Modified, so leaving it untouched drops it, and qTemp holds the MAX query
        // used to find the number.
        if (error.isEmpty()) {
            QVERIFY(answerer.seen().isEmpty());
            QCOMPARE(fDati->tJautajumi->State(), dsInsert);
            QCOMPARE(fDati->tJautajumiNUMURS->AsString(), expected);
            QVERIFY(!fDati->tJautajumi->Modified());
            QCOMPARE(cell(int(numbers.size()), 0), expected);
            QCOMPARE(fDati->qTemp->SQL()->Text(), QStringLiteral("SELECT MAX(NUMURS) FROM jautajumi.dbf"));
        } else {
            QCOMPARE(answerer.seen().size(), 1);
            QCOMPARE(answerer.seen().first().section(QLatin1Char('|'), 1), error);
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
            QCOMPARE(buttons(), kBrowse);
            QCOMPARE(model()->rowCount(), int(numbers.size()));
            QVERIFY(!fDati->dbgJautajumi->Focused());
        }
    }

    // The number comes from the highest stored record, not from a counter. Three abandoned new
    // records (by cancel, by the grid's Down and by cancel again) each get 4. After record 3 is
    // deleted, the next new record gets 3.
    void abandonedNewRecordsLeaveNoTrace() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        Editor editor;
        click(fDati->BtnPievienot);
        QCOMPARE(fDati->tJautajumiNUMURS->AsString(), QStringLiteral("4"));
        click(fDati->BtnAtcelt);
        // Dropped by the grid this time, started with its Insert key.
        key(Qt::Key_Insert);
        QCOMPARE(fDati->tJautajumiNUMURS->AsString(), QStringLiteral("4"));
        key(Qt::Key_Down);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        click(fDati->BtnPievienot);
        QCOMPARE(fDati->tJautajumiNUMURS->AsString(), QStringLiteral("4"));
        click(fDati->BtnAtcelt);
        // The highest deleted: its number comes again.
        clickCell(2, 1);
        click(fDati->BtnDzest);
        click(fDati->BtnPievienot);
        QCOMPARE(fDati->tJautajumiNUMURS->AsString(), QStringLiteral("3"));
        QCOMPARE(fDati->tJautajumi->RecordCount(), 2);
    }

    // Values that their fields cannot read, stored by another program: the grid shows them as stored
    // and goes on showing every row while a change waits in another; posting their record with the
    // value untouched is refused with a message that names the field, or keeps the stored bytes; the
    // numbering says which highest number it cannot count on.
    void unreadableStoredValuesInTheGrid() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        // StoreRaw writes bytes straight into a stored field: record 1's number field gets "25,00"
        // and record 2's column 5 gets "x.y". The grid must display both exactly as stored.
        StoreRaw(1, 0, "25,00");
        StoreRaw(2, 5, "x.y");
        Editor editor;
        QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(cell(1, 0), QStringLiteral("25,00"));
        QCOMPARE(cell(2, 5), QStringLiteral("x.y"));
        clickCell(0, 1);
        type(QStringLiteral("Mainīts?"));
        key(Qt::Key_Return);
        // The cell editor hands its text over once the key has been handled.
        QVERIFY(waitFor([] { return cell(0, 1) == QStringLiteral("Mainīts?"); }));
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        view()->scrollToBottom();
        view()->grab();
        // Reading every cell's edit role while row 0's change is pending must neither end the edit
        // nor disturb the pending text, as the two checks after the loop confirm.
        for (int row = 0; row < model()->rowCount(); ++row)
            for (int column = 0; column < model()->columnCount(); ++column)
                model()->index(row, column).data(Qt::EditRole);
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        QCOMPARE(cell(0, 1), QStringLiteral("Mainīts?"));
        click(fDati->BtnApstip);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);

        const QByteArray before = fileBytes();
        // FieldPosition gives the byte offset of record 1's NUMURS in the file. The right-aligned
        // ten bytes read there are compared when the post succeeds.
        const int numurs = dbfkit::FieldPosition(dbfkit::BankColumns(), 1, 0); // the second record's NUMURS
        clickCell(1, 1);
        type(QStringLiteral("Cits?"));
        key(Qt::Key_Return);
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnApstip);
        // Either outcome of posting record 1 is accepted. The post may be refused with a box
        // naming the field, leaving the file unchanged, and is then cancelled. Or it goes through
        // and the stored "25,00" bytes are kept.
        if (fDati->tJautajumi->State() == dsEdit) {
            QCOMPARE(answerer.seen().size(), 1);
            QVERIFY2(
                answerer.seen().first().contains(QStringLiteral("'25,00' is not a number for field NUMURS")),
                qPrintable(answerer.seen().first()));
            QCOMPARE(fileBytes(), before);
            click(fDati->BtnAtcelt);
        } else {
            QVERIFY(answerer.seen().isEmpty());
            QCOMPARE(fileBytes().mid(numurs, 10), QByteArray("     25,00"));
        }
        QCOMPARE(cell(1, 0), QStringLiteral("25,00"));

        // The numbering reads "25,00" as the highest NUMURS and refuses to add a record, so the
        // grid keeps three rows.
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnPievienot);
        QCOMPARE(answerer.seen().last().section(QLatin1Char('|'), 1),
                 QStringLiteral("'25,00' is not a valid integer value."));
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(model()->rowCount(), 3);
    }

    void aRefusedPostLeavesTheFileAsItWas() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        const QByteArray before = fileBytes();
        Editor editor;
        // Nine digits typed into NUMURS make the post fail with a box that names the field. The
        // record stays in edit and the file stays byte for byte as it was.
        clickCell(0, 0);
        type(QStringLiteral("123456789"));
        key(Qt::Key_Return);
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnApstip);
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY2(answerer.seen().first().contains(QStringLiteral("NUMURS")),
                 qPrintable(answerer.seen().first()));
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        QCOMPARE(buttons(), kEditing);
        QCOMPARE(fileBytes(), before);
        // Yes to the save question fails the same way: the window stays with the change pending.
        answerer.pushClick(QStringLiteral("Yes"));
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnBeigt);
        QCOMPARE(answerer.seen().size(), 3);
        QVERIFY(fDati->Window()->isVisible());
        QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        QCOMPARE(fileBytes(), before);
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the slots. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQuizEditor)
#include "tst_quiz_editor.moc"
