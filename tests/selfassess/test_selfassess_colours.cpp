// selfassess's colour dialog: the 16-colour grid, and the background and text colours it gives the
// program's windows.
#include "SelfassessFixture.h"

using namespace satest;

// Each slot starts the program afresh through the fixture, opens the colour dialog with one of the
// main window's two colour commands, and checks both the grid's own behaviour and the colours the
// program's windows and controls end up with.
class SelfassessColoursTest : public Suite {
    Q_OBJECT

private slots:
    // --- colour dialog ----------------------------------------------------------------------------

    void colourGridCells_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("colour");
        // The colour each grid cell is expected to hold, indexed by cell; the row for cell i pairs
        // i with colours[i], so cell 9 expects clRed and cell 12 expects clBlue, which the later
        // tests rely on.
        const TColor colours[] = {clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
                                  clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("cell %d", i) << i << int(colours[i]);
    }

    void colourGridCells() {
        QFETCH(int, cell);
        QFETCH(int, colour);
        writeFrames();
        startProgram();
        choose(Kvoforma->Tekstakrasa1);
        TColorGrid* grid = Krasudlg->Palete;
        // No cell has been chosen yet, so the grid starts on cell 0, the black one.
        QCOMPARE(grid->ForegroundIndex(), 0);
        QCOMPARE(grid->Width(), grid->Scaled(100));
        // Clicking at the centre of the cell's rectangle chooses that cell, whatever the scaled
        // cell size is.
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(cell).center());
        QCOMPARE(grid->ForegroundIndex(), cell);
        QCOMPARE(grid->ForegroundColor(), TColor(colour));
        // The cell shows its colour.
        const QImage shot = grid->Widget()->grab().toImage();
        // The sample is taken four pixels in from the cell's top-left corner rather than on its
        // edge.
        QCOMPARE(shot.pixelColor(grid->CellRect(cell).topLeft() + QPoint(4, 4)), ColorToQColor(colour));
        // The "FG" marker is drawn on the chosen cell only.
        auto marked = [&](int index) {
            // Only the inner part of the cell is scanned: adjusted(3, 3, -4, -4) turns a cell
            // spanning x 0 to 24 into 3 to 20, and any pixel there that differs from the cell's
            // plain colour counts as a marker.
            const QRect inside = grid->CellRect(index).adjusted(3, 3, -4, -4);
            const QColor plain = ColorToQColor(TColorGrid::ColorOf(index));
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (shot.pixelColor(x, y) != plain) return true;
            return false;
        };
        QVERIFY(marked(cell));
        // The neighbouring cell wraps with % 16, so for cell 15 the unmarked check is made on cell
        // 0.
        QVERIFY(!marked((cell + 1) % 16));
    }

    void colourGridMouse() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        activate(Krasudlg);
        TColorGrid* grid = Krasudlg->Palete;
        QWidget* w = grid->Widget();
        // The grid offers no background choice and takes no keyboard focus; the focus and Tab
        // checks below depend on this.
        QVERIFY(!grid->BackgroundEnabled());
        QVERIFY(!grid->TabStop());
        // Focus is put on OK first, so the check after the clicks shows that the clicks did not
        // take the focus from the button.
        Krasudlg->OKBtn->SetFocus();
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, grid->CellRect(9).center());
        QTest::mouseClick(w, Qt::MiddleButton, Qt::NoModifier, grid->CellRect(10).center());
        // Right and middle clicks leave the chosen cell at 0; only the left button chooses.
        QCOMPARE(grid->ForegroundIndex(), 0);
        // Dragging with the left button held chooses the cell under the mouse.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1).center());
        QCOMPARE(grid->ForegroundIndex(), 1);
        // A move event whose button is NoButton but whose held buttons include LeftButton stands
        // for a drag with the left button down.
        QMouseEvent move(QEvent::MouseMove, QPointF(grid->CellRect(6).center()),
                         QPointF(w->mapToGlobal(grid->CellRect(6).center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QCOMPARE(grid->ForegroundIndex(), 6);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, grid->CellRect(6).center());
        // A move without a button chooses nothing.
        QMouseEvent hover(QEvent::MouseMove, QPointF(grid->CellRect(12).center()),
                          QPointF(w->mapToGlobal(grid->CellRect(12).center())), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &hover);
        QCOMPARE(grid->ForegroundIndex(), 6);
        // The focus stayed on the button.
        QVERIFY(Krasudlg->OKBtn->Focused());
        // Tab goes from button to button, never to the grid.
        QTest::keyClick(Krasudlg->OKBtn->Widget(), Qt::Key_Tab);
        QVERIFY(Krasudlg->CancelBtn->Focused());
        QTest::keyClick(Krasudlg->CancelBtn->Widget(), Qt::Key_Tab);
        QVERIFY(Krasudlg->OKBtn->Focused());
    }

    void colourDialogBackgroundMode() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        QCOMPARE(Krasudlg->Caption(), QStringLiteral("Fona krasa"));
        // BackgroundMode is 1 while the dialog was opened with the background command.
        QCOMPARE(BackgroundMode, std::uint8_t(1));
        TColorGrid* grid = Krasudlg->Palete;
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(9).center());
        // The button face colour is read before OK is pressed so it can be compared after the
        // recolouring.
        const QColor buttonFace = Rez->OKBtn->Widget()->palette().color(QPalette::Button);
        press(Krasudlg->OKBtn);

        QVERIFY(!visible(Krasudlg));
        // Pressing OK resets BackgroundMode to 0.
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        // Cell 9 is clRed, so each of these controls must turn red.
        const QList<TControl*> recoloured = {Kvoforma, Smadzenes, macstili, Rez, Rez->rezult, Krasudlg, help1,
                                             help2, help2->noteik, help1->Memo1,
                                             // these take their window's colour
                                             macstili->jj, macstili->ra, macstili->rb, macstili->rc,
                                             Smadzenes->j1, Smadzenes->j8};
        for (TControl* c : recoloured)
            QCOMPARE(c->Color(), clRed);
        // The result field's line edit also gets red as its Base palette colour, not only through
        // Color().
        QCOMPARE(Rez->rezult->LineEdit()->palette().color(QPalette::Base), QColor(Qt::red));
        // What keeps its colour.
        QCOMPARE(Kvoforma->Statusbar->Color(), clBtnFace);
        QCOMPARE(Kvoforma->Panel2->Color(), clBtnFace);
        QCOMPARE(grid->Color(), clBtnFace);
        QCOMPARE(kluda->Color(), clWindow);
        QCOMPARE(Infopar->Color(), clWindow);
        QCOMPARE(Infopar->Panel1->Color(), clBtnFace);
        QCOMPARE(kluda->Panel1->Color(), clBtnFace);
        QCOMPARE(Rez->OKBtn->Widget()->palette().color(QPalette::Button), buttonFace);
        // Background mode changes no text colour.
        QCOMPARE(Rez->rezult->Font()->Color(), clBlack);
        QCOMPARE(Smadzenes->j1->Font()->Color(), clBlack);
        QCOMPARE(Kvoforma->Statusbar->Font()->Color(), clBlack);
        // The cell stays chosen for the next opening.
        choose(Kvoforma->Tekstakrasa1);
        // The chosen cell is kept in the grid, so the text dialog opens on cell 9.
        QCOMPARE(grid->ForegroundIndex(), 9);
    }

    void colourDialogTextMode() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        // Opening the text dialog while the background dialog is open leaves one visible dialog
        // with the text caption, and BackgroundMode drops to 0.
        choose(Kvoforma->Tekstakrasa1); // the open dialog turns into the text dialog
        QVERIFY(visible(Krasudlg));
        QCOMPARE(Krasudlg->Caption(), QStringLiteral("Teksta krasa"));
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        TColorGrid* grid = Krasudlg->Palete;
        // Cell 12 is clBlue in the colour table, hence the blue checks below.
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(12).center());
        QTest::keyClick(Krasudlg->Window(), Qt::Key_Return); // Enter: the default button
        QVERIFY(!visible(Krasudlg));
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        const QList<TControl*> recoloured = {help1->Memo1, help2->noteik, Rez->rezult, macstili->jj,
                                             macstili->ra, macstili->rb,  macstili->rc};
        for (TControl* c : recoloured)
            QCOMPARE(c->Font()->Color(), clBlue);
        // Every statement check box in Smadzenes gets the text colour, not only the named ones.
        for (TCheckBox* box : Smadzenes->Statements())
            QCOMPARE(box->Font()->Color(), clBlue);
        // The check box widget's WindowText palette colour follows the font colour.
        QCOMPARE(Smadzenes->j3->CheckBox()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // Text mode changes no background, no button caption, no status line text.
        QCOMPARE(Kvoforma->Color(), clWindow);
        QCOMPARE(Rez->rezult->Color(), clBtnFace);
        QCOMPARE(Smadzenes->OKbutton->Font()->Color(), clBlack);
        QCOMPARE(Kvoforma->Statusbar->Font()->Color(), clBlack);
        QCOMPARE(kluda->err->Font()->Color(), clBlack);
        QCOMPARE(Infopar->ProductName->Font()->Color(), clBlack);
    }

    // Without a click the grid stays on cell 0, so OK right away applies black as the background.
    void colourDialogOkAtOnceAppliesBlack() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        press(Krasudlg->OKBtn);
        QCOMPARE(Kvoforma->Color(), clBlack);
        QCOMPARE(help1->Memo1->Color(), clBlack);
    }

    // The three ways of leaving the dialog without OK: the Cancel button, the Escape key and the
    // window's close box.
    void colourDialogCancelled_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void colourDialogCancelled() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        activate(Krasudlg);
        TColorGrid* grid = Krasudlg->Palete;
        // Cell 14 is chosen before leaving, so the colour checks show it was not applied.
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(14).center());
        if (how == "cancel") press(Krasudlg->CancelBtn);
        if (how == "escape") QTest::keyClick(Krasudlg->Window(), Qt::Key_Escape);
        if (how == "close") closeBox(Krasudlg);
        QVERIFY(!visible(Krasudlg));
        // Unlike OK, leaving this way keeps BackgroundMode at 1 and leaves every colour as it was.
        QCOMPARE(BackgroundMode, std::uint8_t(1));
        QCOMPARE(Kvoforma->Color(), clWindow);
        QCOMPARE(Rez->rezult->Color(), clBtnFace);
        QCOMPARE(help1->Memo1->Font()->Color(), clBlack);
        choose(Kvoforma->Fonakrasa1);
        // The cancelled choice still stays in the grid when the dialog is opened again.
        QCOMPARE(grid->ForegroundIndex(), 14);
    }
};

// QTEST_MAIN provides the main function that runs every private slot of this suite as a test.
QTEST_MAIN(SelfassessColoursTest)
#include "test_selfassess_colours.moc"
