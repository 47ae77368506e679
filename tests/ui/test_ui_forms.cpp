// Forms: showing, modal showing, closing, activation among the program's windows, the client area's
// mouse events, places and sizes, scaling, Enter and Esc, the active control, colours and fonts.
#include "Application.h"
#include "Buttons.h"
#include "Colors.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <QAction>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

TForm* newForm(const QString& caption) {
    auto* f = new TForm(Application);
    f->setCaption(caption);
    f->setClientSize(300, 200);
    return f;
}

QString activeName() {
    return Application->ActiveForm() ? Application->ActiveForm()->Caption() : QStringLiteral("none");
}

} // namespace

class TestUiForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    void init() { new TApplication; }
    void cleanup() { delete Application; }

    void showFiresOnShowOnlyFromHidden() {
        TForm* f = newForm("A");
        int shows = 0;
        f->OnShow = [&](TObject*) { ++shows; };
        QVERIFY(!f->Window()->isVisible());
        f->Show();
        f->Show();
        QCOMPARE(shows, 1);
        f->Close();
        QVERIFY(!f->Window()->isVisible());
        f->Show();
        QCOMPARE(shows, 2);
    }

    void closeRunsOnCloseAndCaNoneKeepsTheForm() {
        TForm* main = newForm("Main");
        TForm* f = newForm("B");
        Application->CreateForm(main); // not used: main stays the first registered form
        Q_UNUSED(main);
        TCloseAction next = caNone;
        f->OnClose = [&](TObject*, TCloseAction& action) {
            QCOMPARE(action, caHide);
            action = next;
        };
        f->Show();
        f->Window()->close(); // the close box
        QVERIFY(f->Window()->isVisible());
        next = caHide;
        f->Window()->close();
        QVERIFY(!f->Window()->isVisible());
        QVERIFY(!Application->Terminated());
    }

    // What the close event's Action does to a form that is not the main one; a freed form is only
    // hidden, as forms live as long as the application.
    void closeActions_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("caHide") << int(caHide) << false << false;
        QTest::newRow("caFree") << int(caFree) << false << false;
        QTest::newRow("caMinimize") << int(caMinimize) << true << true;
        QTest::newRow("caNone") << int(caNone) << true << false;
    }
    void closeActions() {
        QFETCH(int, action);
        QFETCH(bool, shown);
        QFETCH(bool, minimised);
        TForm* main = newForm("Main");
        Application->CreateForm(main);
        TForm* f = newForm("B");
        f->OnClose = [&](TObject*, TCloseAction& a) { a = TCloseAction(action); };
        f->Show();
        f->Close();
        QCOMPARE(f->Window()->isVisible(), shown);
        QCOMPARE(f->Window()->isMinimized(), minimised);
        QVERIFY(Application->Forms().contains(f));
        QVERIFY(!Application->Terminated());
        f->Show(); // back, and from minimised too
        QVERIFY(f->Window()->isVisible());
        QVERIFY(!f->Window()->isMinimized());
    }

    void closingTheMainFormTerminates() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->Show();
        main->Window()->close();
        QVERIFY(Application->Terminated());
    }

    // A modal form disables the program's other windows, returns the modal result a button set, and
    // closing it gives mrCancel; the close event can keep it open.
    void showModalReturnsModalResult() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        auto* menu = new TMainMenu(main, "MainMenu1");
        auto* item = new TMenuItem(main, "Item1", menu);
        item->setCaption("&Go");
        item->setShortCut(ShortCut('G', ssCtrl));
        main->SetBounds(10, 10, 300, 200); // a window of no size never takes the activation
        int commands = 0;
        item->OnClick = [&](TObject*) { ++commands; };
        main->setMenu(menu);
        main->Show();
        TForm* dialog = newForm("Dialog");
        auto* ok = new TButton(dialog, "OkBtn");
        ok->setCaption("Labi");
        ok->SetBounds(10, 10, 75, 25);
        ok->setModalResult(mrOk);
        int closeEvents = 0;
        bool openAfterRefusal = false;
        dialog->OnClose = [&](TObject*, TCloseAction& action) {
            if (++closeEvents > 1) return;
            action = caNone;
            // Once the modal loop runs again, the form is still open; a second click closes it.
            QTimer::singleShot(0, dialog->Window(), [&] {
                openAfterRefusal = dialog->Window()->isVisible();
                findButton(dialog->Window(), "Labi")->click();
            });
        };
        ModalAnswerer answerer;
        QWidget* seenModal = nullptr;
        answerer.push([&](QWidget* modal) {
            seenModal = modal;
            // The main window's shortcut does not act while the modal form is open.
            QTest::keyClick(main->Window(), Qt::Key_G, Qt::ControlModifier);
            QTest::keyClick(modal, Qt::Key_G, Qt::ControlModifier);
            findButton(modal, "Labi")->click(); // refused by the close event
        });
        QCOMPARE(dialog->ShowModal(), mrOk);
        QCOMPARE(seenModal, dialog->Window());
        QCOMPARE(closeEvents, 2);
        QVERIFY(openAfterRefusal);
        QVERIFY(!dialog->Window()->isVisible());
        QCOMPARE(commands, 0);

        answerer.pushClose();
        QCOMPARE(dialog->ShowModal(), mrCancel);
        QTest::keyClick(main->Window(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(commands, 1);
    }

    void showModalOfAVisibleFormFails() {
        TForm* f = newForm("A");
        f->Show();
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, f->ShowModal());
    }

    void errorInModalCloseEventKeepsItOpenAndIsShown() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->Show();
        TForm* dialog = newForm("Dialog");
        bool fail = true;
        dialog->OnClose = [&](TObject*, TCloseAction&) {
            if (fail) {
                fail = false;
                throw EDatabaseError("Post failed");
            }
        };
        ModalAnswerer answerer;
        answerer.pushClose();
        answerer.pushClick("OK");
        answerer.pushClose();
        QCOMPARE(dialog->ShowModal(), mrCancel);
        QCOMPARE(answerer.seen(),
                 QStringList({"Dialog|", Application->Title() + "|Post failed.", "Dialog|"}));
    }

    // OnActivate and OnDeactivate follow the active form among the program's own forms: a message box
    // changes nothing, and hiding the active form gives the activation back to the one before.
    void activationFollowsTheProgramsForms() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->setCaption("Main");
        main->SetBounds(10, 10, 300, 200);
        TForm* other = newForm("Other");
        QStringList log;
        for (TForm* f : {main, other}) {
            f->OnActivate = [&log, f](TObject*) { log << "+" + f->Caption(); };
            f->OnDeactivate = [&log, f](TObject*) { log << "-" + f->Caption(); };
        }
        main->Show();
        QVERIFY(waitFor([&] { return activeName() == "Main"; }));
        other->Show();
        QVERIFY(waitFor([&] { return activeName() == "Other"; }));
        other->Close();
        QVERIFY2(waitFor([&] { return activeName() == "Main"; }), qPrintable(log.join(' ')));
        ModalAnswerer answerer;
        answerer.pushClick("OK");
        ShowMessage("box");
        QVERIFY(waitFor([&] { return QApplication::activeWindow() == main->Window(); }));
        other->Show();
        QVERIFY(waitFor([&] { return activeName() == "Other"; }));
        main->Show(); // already shown: only to the front
        QVERIFY(waitFor([&] { return activeName() == "Main"; }));
        // Another program takes the focus and gives it back: nothing changes among the forms.
        emit qApp->focusWindowChanged(nullptr);
        emit qApp->focusWindowChanged(main->Window()->windowHandle());
        QCOMPARE(log.join(' '), QStringLiteral("+Main -Main +Other -Other +Main -Main +Other -Other +Main"));
    }

    void modalFormGivesActivationBack() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->setCaption("Main");
        main->SetBounds(10, 10, 300, 200);
        TForm* dialog = newForm("Dialog");
        QStringList log;
        main->OnActivate = [&](TObject*) { log << "+Main"; };
        main->OnDeactivate = [&](TObject*) { log << "-Main"; };
        main->Show();
        QVERIFY(waitFor([&] { return activeName() == "Main"; }));
        ModalAnswerer answerer;
        answerer.pushClose();
        dialog->ShowModal();
        QVERIFY(waitFor([&] { return activeName() == "Main"; }));
        QCOMPARE(log, QStringList({"+Main", "-Main", "+Main"}));
        QVERIFY(QApplication::activeWindow() == main->Window());
    }

    // Showing or bringing to the front a form that the user minimised restores it, as a visible form
    // and as a hidden one shown again.
    void minimisedFormComesBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Show") << "show";
        QTest::newRow("BringToFront") << "front";
        QTest::newRow("hidden, then Show") << "hidden";
    }
    void minimisedFormComesBack() {
        QFETCH(QString, how);
        TForm* f = newForm("A");
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f->Window()));
        f->Window()->showMinimized();
        QTRY_VERIFY(f->Window()->isMinimized());
        if (how == "hidden") f->Hide();
        if (how == "front")
            f->BringToFront();
        else
            f->Show();
        QVERIFY(!f->Window()->isMinimized());
        QTRY_VERIFY(f->Active());
    }

    // Click, mouse move and paint come from the client area that no control covers.
    void clientAreaEvents() {
        TForm* f = newForm("A");
        int clicks = 0, moves = 0, paints = 0;
        f->OnClick = [&](TObject*) { ++clicks; };
        f->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
        f->OnPaint = [&](TObject*) { ++paints; };
        auto* panel = new TPanel(f, "Panel1");
        panel->SetBounds(0, 180, 300, 20);
        auto* label = new TLabel(f, "Label1");
        label->setCaption("Text");
        label->SetBounds(10, 10, 50, 13);
        f->Show();
        QVERIFY(waitFor([&] { return paints > 0; }));
        for (QWidget* covered : {panel->Widget(), label->Widget()}) {
            QTest::mouseClick(covered, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseMove(covered, QPoint(3, 3));
        }
        QCOMPARE(clicks, 0);
        QCOMPARE(moves, 0);
        QTest::mouseClick(f->Widget(), Qt::LeftButton, {}, QPoint(150, 100));
        QTest::mouseMove(f->Widget(), QPoint(160, 110));
        QCOMPARE(clicks, 1);
        QVERIFY(moves >= 1);
        paints = 0;
        f->Widget()->repaint();
        QCOMPARE(paints, 1);
    }

    void positions() {
        TForm* designed = newForm("Designed");
        designed->SetBounds(129, 126, 300, 200);
        designed->Show();
        QCOMPARE(designed->Window()->pos(), QPoint(129, 126));
        TForm* moved = newForm("Moved"); // a client size and a place of its own
        moved->Window()->move(168, 156);
        moved->Show();
        QCOMPARE(moved->Window()->pos(), QPoint(168, 156));
        TForm* centred = newForm("Centred");
        centred->setPosition(poScreenCenter);
        centred->setClientSize(200, 100);
        centred->Show();
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((centred->Window()->frameGeometry().center() - centre).manhattanLength() <= 2);
        TForm* chosen = newForm("Chosen");
        chosen->SetBounds(209, 315, 300, 200);
        chosen->setPosition(poDefaultPosOnly);
        chosen->Show();
        QVERIFY(chosen->Window()->pos() != QPoint(209, 315));
        QCOMPARE(chosen->Window()->width(), 292);
    }

    // A stored outer size is the frame, title bar and menu bar plus the client area.
    void outerSizeGivesClientSize_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("client");
        QTest::newRow("sizeable with menu") << int(bsSizeable) << true << QSize(435, 300) << QSize(427, 254);
        QTest::newRow("sizeable") << int(bsSizeable) << false << QSize(477, 157) << QSize(469, 130);
        QTest::newRow("dialog") << int(bsDialog) << false << QSize(325, 251) << QSize(319, 226);
    }
    void outerSizeGivesClientSize() {
        QFETCH(int, style);
        QFETCH(bool, menu);
        QFETCH(QSize, outer);
        QFETCH(QSize, client);
        TForm* f = newForm("A");
        f->setBorderStyle(TFormBorderStyle(style));
        auto* panel = new TPanel(f, "Panel1");
        panel->setAlign(alClient);
        if (menu) {
            auto* m = new TMainMenu(f, "Menu1");
            new TMenuItem(f, "Item1", m);
            f->setMenu(m);
        }
        f->SetBounds(10, 10, outer.width(), outer.height());
        QCOMPARE(QSize(f->ClientWidth(), f->ClientHeight()), client);
        QCOMPARE(panel->Widget()->size(), client);
        f->Show();
        QCOMPARE(QSize(f->ClientWidth(), f->ClientHeight()), client);
        // A dialog frame has a close box only and cannot be resized.
        const Qt::WindowFlags flags = f->Window()->windowFlags();
        const bool dialog = style == bsDialog;
        QCOMPARE(f->Window()->minimumSize() == f->Window()->maximumSize(), dialog);
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), !dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    // A form laid out at 120 pixels per inch comes out at 96/120 of its size on a 96 dpi screen.
    void designResolutionIsScaled() {
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), 96);
        auto* f = new TForm(Application);
        f->setPixelsPerInch(120);
        f->setClientSize(595, 193);
        f->Font()->setHeight(-20);
        auto* button = new TButton(f, "Button1");
        button->SetBounds(180, 145, 95, 35);
        QCOMPARE(f->ClientWidth(), 476);
        QCOMPARE(button->Widget()->geometry(), QRect(144, 116, 76, 28));
        QCOMPARE(button->Widget()->font().pixelSize(), 16);
    }

    // A font's height scaled to the screen is rounded down (a text never grows past its scaled box), and
    // is never below one pixel; a positive height is the cell, of which the character is 80%.
    void fontHeightsRoundDown_data() {
        QTest::addColumn<int>("pixelsPerInch");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("-12 at 120 dpi: 9.6") << 120 << -12 << 9;
        QTest::newRow("-16 at 120 dpi: 12.8") << 120 << -16 << 12;
        QTest::newRow("-15 at 120 dpi: just 12") << 120 << -15 << 12;
        QTest::newRow("-14 at 72 dpi: 18.7") << 72 << -14 << 18;
        QTest::newRow("-11 at 96 dpi") << 96 << -11 << 11;
        QTest::newRow("cell 16 at 96 dpi: 12.8") << 96 << 16 << 12;
        QTest::newRow("cell 20 at 120 dpi: 12.8") << 120 << 20 << 12;
        QTest::newRow("-1 at 120 dpi: one pixel") << 120 << -1 << 1;
    }
    void fontHeightsRoundDown() {
        QFETCH(int, pixelsPerInch);
        QFETCH(int, height);
        QFETCH(int, pixels);
        auto* f = new TForm(Application);
        f->setPixelsPerInch(pixelsPerInch);
        auto* label = new TLabel(f, "Label1");
        auto* own = new TLabel(f, "Label2");
        own->Font()->Assign(TFont(QStringLiteral("Times New Roman"), height, clBlack));
        f->Font()->setHeight(height);
        QCOMPARE(label->Widget()->font().pixelSize(), pixels);
        QCOMPARE(own->Widget()->font().pixelSize(), pixels);
    }

    // Enter clicks the focused button, else the default button; Esc the cancel button; a memo keeps
    // Enter; a disabled default button is not clicked.
    void enterAndEscape() {
        TForm* f = newForm("A");
        QStringList log;
        auto* ok = new TBitBtn(f, "Ok");
        ok->SetBounds(10, 150, 90, 30);
        ok->setKind(bkOK);
        ok->OnClick = [&](TObject*) { log << "ok"; };
        auto* cancel = new TBitBtn(f, "Cancel");
        cancel->SetBounds(110, 150, 90, 30);
        cancel->setKind(bkCancel);
        cancel->OnClick = [&](TObject*) { log << "cancel"; };
        auto* other = new TButton(f, "Other");
        other->SetBounds(210, 150, 75, 25);
        other->OnClick = [&](TObject*) { log << "other"; };
        auto* edit = new TEdit(f, "Edit1");
        edit->SetBounds(10, 10, 100, 21);
        auto* memo = new TMemo(f, "Memo1");
        memo->SetBounds(10, 40, 200, 60);
        f->setActiveControl(edit);
        f->Show();
        QVERIFY(waitFor([&] { return edit->Focused(); }));
        QTest::keyClick(edit->Widget(), Qt::Key_Return);
        QTest::keyClick(edit->Widget(), Qt::Key_Escape);
        other->SetFocus();
        QTest::keyClick(other->Widget(), Qt::Key_Return);
        memo->SetFocus();
        QTest::keyClick(memo->Editor(), Qt::Key_Return);
        ok->setEnabled(false);
        edit->SetFocus();
        QTest::keyClick(edit->Widget(), Qt::Key_Return);
        QCOMPARE(log, QStringList({"ok", "cancel", "other"}));
        QCOMPARE(memo->Lines().size(), 2);
    }

    void activeControlHasTheFocusWhenShown() {
        TForm* f = newForm("A");
        auto* first = new TEdit(f, "Edit1");
        first->SetBounds(10, 10, 100, 21);
        auto* second = new TEdit(f, "Edit2");
        second->SetBounds(10, 40, 100, 21);
        f->setActiveControl(second);
        f->Show();
        QVERIFY(waitFor([&] { return second->Focused(); }));
        QCOMPARE(f->ActiveControl(), second);
    }

    // A form shown again gives the focus to the control that had it when it was hidden, whatever
    // happened to the hidden window meanwhile: a window manager may still deliver the activation that
    // was asked for it after a question box, and Qt then moves its focus on to the next control.
    void focusReturnsToTheControlThatHadIt() {
        TForm* f = newForm("Dialog");
        auto* first = new TEdit(f, "Edit1");
        first->SetBounds(10, 10, 100, 21);
        first->setTabOrder(0);
        auto* cancel = new TButton(f, "Button2");
        cancel->SetBounds(10, 40, 75, 25);
        cancel->setCaption("At&celt");
        cancel->setTabOrder(1);
        auto* after = new TEdit(f, "Edit2");
        after->SetBounds(10, 70, 100, 21);
        after->setTabOrder(2);
        cancel->OnClick = [f](TObject*) {
            if (MessageDlg("Saglabāt izmaiņas ?", mtConfirmation, mbYes | mbNo | mbCancel, 0) != mrCancel)
                f->Close();
        };
        ModalAnswerer answerer;
        // The click asks its question, which is answered from the loop, not from inside this answer.
        answerer.push([&](QWidget*) {
            QTimer::singleShot(0, [&] { QTest::mouseClick(cancel->Widget(), Qt::LeftButton); });
        });
        answerer.pushClick("Yes");
        f->ShowModal();
        QCOMPARE(answerer.seen().size(), 2);
        QApplication::setActiveWindow(f->Window()); // the late activation of the hidden window
        QString focused;
        answerer.push([&](QWidget* modal) {
            waitFor([&] { return f->ActiveControl() && QApplication::focusWidget(); });
            focused = f->ActiveControl() ? f->ActiveControl()->Name() : QString();
            modal->close();
        });
        f->ShowModal();
        QCOMPARE(focused, QStringLiteral("Button2"));
    }

    // Controls with ParentColor follow the form's colour; those with a colour of their own keep it.
    void parentColorFollowsTheParent() {
        TForm* f = newForm("A");
        QCOMPARE(f->Color(), clWindow);
        auto* label = new TLabel(f, "Label1");
        auto* check = new TCheckBox(f, "CheckBox1");
        auto* panel = new TPanel(f, "Panel1");
        auto* inner = new TPanel(f, "Panel2", panel);
        inner->setParentColor(true);
        auto* edit = new TEdit(f, "Edit1");
        edit->setColor(clBtnFace);
        f->setColor(clNavy);
        QCOMPARE(label->Color(), clNavy);
        QCOMPARE(check->Color(), clNavy);
        QCOMPARE(panel->Color(), clBtnFace);
        QCOMPARE(inner->Color(), clBtnFace);
        QCOMPARE(edit->Color(), clBtnFace);
        panel->setColor(clTeal);
        QCOMPARE(inner->Color(), clTeal);
        QCOMPARE(f->Widget()->palette().color(QPalette::Window), QColor(0, 0, 128));
        QCOMPARE(edit->Widget()->palette().color(QPalette::Base), QColor(192, 192, 192));
    }

    // Fonts: ParentFont takes the parent's and follows it until the control sets its own; the faces
    // the descriptions name come out as the metric-compatible free fonts.
    void fontsAndFaces_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("System") << "System"
                                << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
    }
    void fontsAndFaces() {
        QFETCH(QString, face);
        QFETCH(QString, family);
        TForm* f = newForm("A");
        auto* label = new TLabel(f, "Label1");
        auto* own = new TLabel(f, "Label2");
        own->Font()->setName("Times New Roman");
        f->Font()->setName(face);
        f->Font()->setHeight(-13);
        QCOMPARE(label->Font()->Name(), face);
        QVERIFY(label->ParentFont());
        QVERIFY(!own->ParentFont());
        QCOMPARE(own->Font()->Name(), QStringLiteral("Times New Roman"));
        QCOMPARE(QFontInfo(label->Widget()->font()).family(), family);
        QCOMPARE(QFontInfo(label->Widget()->font()).pixelSize(), 13);
        own->Font()->setColor(clRed);
        QCOMPARE(own->Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    // The menu bar and message boxes take the application's font; the controls of a form in its default
    // font must get the very same QFont, or Qt loads a second engine for that face and size.
    void applicationAndControlsShareTheDefaultFont() {
        TForm* f = newForm("A");
        auto* menu = new TMainMenu(f, "MainMenu1");
        (new TMenuItem(f, "Beigt1", menu))->setCaption("B&eigt");
        f->setMenu(menu);
        auto* label = new TLabel(f, "Label1");
        const QFont bar = menu->MenuBar()->font(), control = label->Widget()->font();
        QVERIFY2(bar == control, qPrintable(bar.toString() + " is not " + control.toString()));
        QCOMPARE(QFontInfo(control).pixelSize(), 11);
    }
};

QTEST_MAIN(TestUiForms)
#include "test_ui_forms.moc"
