// The register program: start-up, the main window's menu, the modal dialogs, the cancel question,
// the report options and the about window.
#include "RegisterFixture.h"

#include "register.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using namespace regtest;

namespace {

// Looks a component of the main form up by name and casts it without a type check, so the name
// passed in must belong to one of FormGalva's menu items.
TMenuItem* menuItem(const QString& name) {
    return static_cast<TMenuItem*>(FormGalva->FindComponent(name));
}

// Linear search of the application's form list by Name(); the first match wins and nullptr means
// no form carries that name, which lets data rows name their dialog as a plain string.
TForm* formNamed(const QString& name) {
    for (TForm* f : Application->Forms())
        if (f->Name() == name) return f;
    return nullptr;
}

// The QAction of a top-level menu and its place on the main window.
QPoint menuTitleCenter(TMenuItem* top) {
    // The cell of the item is given in menu-bar coordinates and is mapped to the main window's
    // coordinates, because the tests send their mouse clicks to the window handle, not to the bar
    // itself.
    QMenuBar* bar = FormGalva->MainMenu1->MenuBar();
    return bar->mapTo(FormGalva->Window(), bar->actionGeometry(top->Action()).center());
}

} // namespace

// Each slot starts the program afresh with start(), or with the real start-up block, drives it
// through menus and modal dialogs with choose(), and checks what a user would see; cleanup() tears
// it down so no window or answer carries over into the next row.
class TestRegister : public QObject {
    Q_OBJECT

private slots:
    // Called once before the first test function, so whatever platform setup initTestPlatform
    // performs holds for every row.
    void initTestCase() { initTestPlatform(); }
    void cleanup() {
        // Runs after every test function and data row; the guard matters because a test may end
        // with Application already deleted, as the start-up test does, and stop() would delete it
        // a second time.
        if (Application) stop();
    }

    void startupBlockCreatesTheSixWindowsAndEndsWithTheMainWindow() {
        QStringList names;
        bool onlyMainShown = false, centred = false;
        QString caption;
        bool initialized = false;
        // The hook records true only if it fires while MainForm() is still null; it is cleared
        // again after the run so later tests do not call a lambda whose captures are gone.
        InitProc = [&] { initialized = !Application->MainForm(); }; // before the first form
        // The zero-delay timer fires once the start-up block is inside its event loop, with every
        // form created and the main window shown; everything is sampled here because the objects
        // no longer exist when RunStartupBlock returns.
        QTimer::singleShot(0, [&] {
            for (TForm* f : Application->Forms())
                names.append(f->Name());
            // Starts from the main window's own visibility; any other visible form then clears the
            // flag.
            onlyMainShown = FormGalva->Window()->isVisible();
            for (TForm* f : Application->Forms())
                if (f != FormGalva && f->Window()->isVisible()) onlyMainShown = false;
            caption = FormGalva->Window()->windowTitle();
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            // Manhattan distance of at most 2 pixels between the frame centre and the centre of
            // the available screen area: an offset of (1, 1) passes, (2, 1) fails.
            centred = (FormGalva->Window()->frameGeometry().center() - area.center()).manhattanLength() <= 2;
            FormGalva->Window()->close(); // the close box, right after start-up
        });
        // Runs the program's own start-up with the register procedure; it comes back only after
        // the close in the timer callback ends the loop, and its result must be 0.
        QCOMPARE(RunStartupBlock(&RegisterStartup), 0);
        InitProc = nullptr;
        QVERIFY(initialized);
        QCOMPARE(names, (QStringList{"FormGalva", "FormPar", "FormUK", "FormUI", "FormRK", "FormPS"}));
        QVERIFY(onlyMainShown);
        QVERIFY(centred);
        QCOMPARE(caption, QStringLiteral("Uzskaites sistēma"));
        // The start-up block has freed the application object itself, which is why cleanup's guard
        // skips stop() for this test.
        QVERIFY(!Application);
    }

    void exitCommandEndsTheProgram() {
        start();
        QVERIFY(!Application->Terminated());
        // With no answers the run is over as soon as the action's trigger returns, so Terminated()
        // can be read straight after.
        choose(menuItem("Beigt1"));
        QVERIFY(Application->Terminated());
    }

    void mainWindowHasItsMenuAndAnEmptyImageFillingTheClientArea() {
        start();
        QStringList tops;
        for (TMenuItem* t : FormGalva->MainMenu1->Items()) {
            // Builds one line per top-level item as its caption followed by each sub-item's
            // caption, separated by slashes, access-key ampersands included.
            QString line = t->Caption();
            for (TMenuItem* s : t->Items())
                line += QLatin1Char('/') + s->Caption();
            tops.append(line);
            // A ShortCut of 0 means no key combination is assigned to the top-level item.
            QCOMPARE(t->ShortCut(), 0);
        }
        QCOMPARE(tops, (QStringList{"&Uzskaite/&Studentu/&Instrumentu", "&Rediģēšana/&Studentu/&Instrumentu",
                                    "Pā&rskats/&Studentu.../&Instrumenti", "&Palīdzība/&Saturs/&Par...",
                                    "B&eigt"}));
        QCOMPARE(FormGalva->Widget()->size(), QSize(424, 198)); // the stored outer size 432 x 244
        QVERIFY(FormGalva->Image1->Picture()->Empty());
        // Same geometry as the client widget's rect means the image starts at the origin and
        // covers the whole client area.
        QCOMPARE(FormGalva->Image1->Widget()->geometry(), FormGalva->Widget()->rect());
        FormGalva->Window()->resize(600, 400);
        // The layout may not have followed the resize yet, so QTRY_COMPARE polls until the image
        // has the client's new size.
        QTRY_COMPARE(FormGalva->Image1->Widget()->size(), FormGalva->Widget()->size());
        // Without this check the comparison above would also pass if neither widget had changed
        // from its old size.
        QVERIFY(FormGalva->Widget()->width() > 500);
    }

    // An empty dialog and caption mark items that are expected to open no window at all.
    void menuItemsOpenTheirDialogModally_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Uzskaite/Studentu") << "Klientu1"
                                           << "FormUK"
                                           << "Informācija par studentu";
        QTest::newRow("Uzskaite/Instrumentu") << "Instrumentu1"
                                              << "FormUI"
                                              << "Informācija par instrumentu";
        QTest::newRow("Rediģēšana/Studentu") << "Klientu2"
                                             << "FormRK"
                                             << "Studentu informācijas rediģēšana";
        QTest::newRow("Rediģēšana/Instrumentu") << "Instrumentu2"
                                                << ""
                                                << "";
        QTest::newRow("Pārskats/Studentu...") << "Klienti1"
                                              << "FormPS"
                                              << "Pārskats par studentiem";
        QTest::newRow("Pārskats/Instrumenti") << "Instrumenti1"
                                              << ""
                                              << "";
        QTest::newRow("Palīdzība/Saturs") << "Saturs1"
                                          << ""
                                          << "";
        QTest::newRow("Palīdzība/Par...") << "Par1"
                                          << "FormPar"
                                          << "Par programmu";
    }
    void menuItemsOpenTheirDialogModally() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        start();
        // Null for the rows that expect no dialog, which then also makes wasModal false.
        TForm* expected = dialog.isEmpty() ? nullptr : formNamed(dialog);
        bool wasModal = false, mainInactive = false, menuBlocked = false, keysBlocked = false;
        // The single answer runs inside the dialog's own modal loop, so every check in it sees the
        // program while the dialog is open.
        const MenuRun run =
            choose(menuItem(item), {[&](QWidget* modal) {
                       // True only when the modal widget is the expected form's window and the
                       // form itself reports Modal().
                       wasModal = expected && modal == expected->Window() && expected->Modal();
                       mainInactive = !FormGalva->Window()->isActiveWindow();
                       // A click on the main window's menu bar and its access key do nothing.
                       QWindow* main = FormGalva->Window()->windowHandle();
                       // Clicks the title of the first top-level menu on the main window while the
                       // dialog is still open.
                       QTest::mouseClick(main, Qt::LeftButton, {}, menuTitleCenter(FormGalva->Uzskaite1));
                       menuBlocked = !QApplication::activePopupWidget();
                       // Alt+U is the access key of the "&Uzskaite" title; it must open no popup
                       // and leave the same dialog as the active modal widget.
                       QTest::keyClick(main, Qt::Key_U, Qt::AltModifier);
                       keysBlocked =
                           !QApplication::activePopupWidget() && QApplication::activeModalWidget() == modal;
                       // Closing the dialog ends its modal loop, which lets trigger() and so
                       // choose() return.
                       modal->close();
                   }});
        // For items without a dialog the one answer is never used, so run.complete is false by
        // design and is not checked; instead no window may have been seen and nothing modal may
        // remain.
        if (!expected) {
            QVERIFY(run.seen.isEmpty());
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(FormGalva->Window()->isVisible());
            return;
        }
        QVERIFY(run.complete);
        // Each seen entry is "caption|text"; a form has no text part, so the entry ends in the
        // bar, e.g. "Par programmu|".
        QCOMPARE(run.seen, QStringList{caption + QLatin1Char('|')});
        QVERIFY(wasModal);
        QVERIFY(mainInactive);
        QVERIFY(menuBlocked);
        QVERIFY(keysBlocked);
        QVERIFY(!expected->Window()->isVisible());
        QVERIFY(!Application->Terminated());
        // Activation returns to the main window only once the window system has processed the
        // close, hence the polling.
        QTRY_VERIFY(FormGalva->Window()->isActiveWindow());
        // Once the dialog is closed the same click opens the menu again.
        QTest::mouseClick(FormGalva->Window()->windowHandle(), Qt::LeftButton, {},
                          menuTitleCenter(FormGalva->Uzskaite1));
        // The popup is closed again so that no open menu is left behind for cleanup().
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }

    // Five ways of answering per dialog: Yes and No let the dialog close, while Cancel, Esc and
    // the question's close box must keep it open.
    void cancelButtonAsksAndOnlyCancelKeepsTheDialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        const QList<QPair<QString, QString>> dialogs = {
            {"FormUK", "Klientu1"}, {"FormUI", "Instrumentu1"}, {"FormRK", "Klientu2"}};
        for (const auto& d : dialogs) {
            QTest::addRow("%s Yes", qPrintable(d.first)) << d.first << "Yes" << true;
            QTest::addRow("%s No", qPrintable(d.first)) << d.first << "No" << true;
            QTest::addRow("%s Cancel", qPrintable(d.first)) << d.first << "Cancel" << false;
            QTest::addRow("%s Esc", qPrintable(d.first)) << d.first << "Esc" << false;
            QTest::addRow("%s close box", qPrintable(d.first)) << d.first << "close box" << false;
        }
    }
    void cancelButtonAsksAndOnlyCancelKeepsTheDialog() {
        QFETCH(QString, dialog);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        start();
        TForm* form = formNamed(dialog);
        // Button2 is taken as the cancel button on each of the three dialogs; the caption check
        // guards that assumption.
        auto* cancel = static_cast<TButton*>(form->FindComponent("Button2"));
        QCOMPARE(cancel->Caption(), QStringLiteral("At&celt"));
        // Maps each dialog to the menu item that opens it, the same pairs as in the data table.
        const QString item = dialog == "FormUK"   ? "Klientu1"
                             : dialog == "FormUI" ? "Instrumentu1"
                                                  : "Klientu2";
        bool stillOpen = false;
        QList<ModalAnswerer::Answer> answers = {
            [&](QWidget*) { post([cancel] { QTest::mouseClick(cancel->Button(), Qt::LeftButton); }); },
            [&](QWidget* box) {
                if (answer == "Esc")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (answer == "close box")
                    box->close();
                else
                    findButton(box, answer)->click();
            }};
        // Only when the dialog should survive is there a third window to answer: the dialog
        // itself, active again.
        if (!closes)
            answers.append([&](QWidget* modal) {
                stillOpen = modal == form->Window() && form->Window()->isVisible();
                modal->close(); // the dialog's own close box asks nothing
            });
        const MenuRun run = choose(menuItem(item), answers);
        QVERIFY(run.complete);
        // value(1) yields an empty string if fewer than two windows were seen, so a short run
        // fails this comparison instead of crashing.
        QCOMPARE(run.seen.value(1), question());
        // Two entries are the dialog and the question; a third means the dialog came back after
        // the question.
        QCOMPARE(run.seen.size(), closes ? 2 : 3);
        if (!closes) QVERIFY(stillOpen);
        // In every row the dialog ends up hidden, closed either by Yes or No or by the third
        // answer.
        QVERIFY(!form->Window()->isVisible());
        QVERIFY(FormGalva->Window()->isVisible());
    }

    void questionBoxLooksLikeTheConfirmation() {
        start();
        QStringList buttons;
        QString defaultButton;
        bool questionIcon = false;
        // The cancel click is posted for the same reason as in the test above: the question box
        // has to be answered from the event loop.
        choose(menuItem("Klientu1"), {[&](QWidget*) { post([] { FormUK->Button2->Button()->click(); }); },
                                      [&](QWidget* modal) {
                                          // Requires the question to be a QMessageBox; its
                                          // buttons, default button and icon are read before
                                          // Return answers it.
                                          auto* box = qobject_cast<QMessageBox*>(modal);
                                          for (QAbstractButton* b : box->buttons())
                                              buttons.append(b->text());
                                          defaultButton = box->defaultButton()->text();
                                          questionIcon = box->icon() == QMessageBox::Question;
                                          QTest::keyClick(box, Qt::Key_Return);
                                      }});
        QVERIFY(!FormUK->Window()->isVisible()); // Enter answers Yes
        // Checked with contains() rather than an exact list, so the order in which the platform
        // lays out the buttons does not matter.
        QVERIFY(buttons.contains("&Yes") && buttons.contains("&No") && buttons.contains("Cancel"));
        QCOMPARE(defaultButton, QStringLiteral("&Yes"));
        QVERIFY(questionIcon);
    }

    void typedTextStaysAcrossOpenings_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("No") << "No";
        // An empty answer stands for leaving through the dialog's close box, which asks no
        // question.
        QTest::newRow("close box") << "";
    }
    void typedTextStaysAcrossOpenings() {
        QFETCH(QString, answer);
        start();
        QList<ModalAnswerer::Answer> answers = {[&](QWidget* modal) {
            // Types into whatever has the focus when the dialog opens, which is eVards as another
            // test checks.
            type(QStringLiteral("Jānis"));
            FormUK->ePersonasKods->SetFocus();
            // Home puts the cursor at the start of the code field; the eleven digits "12345612345"
            // later read back as "123456-12345", with a hyphen after the sixth digit.
            key(Qt::Key_Home);
            type("12345612345");
            FormUK->dbInstruments->SetFocus();
            // Ctrl+A selects whatever the field already holds, so the typed text replaces it
            // instead of being appended.
            key(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("Ģitāra"));
            if (answer.isEmpty())
                modal->close();
            else
                post([] { FormUK->Button2->Button()->click(); });
        }};
        // With Yes or No a second answer is needed for the question that the posted cancel click
        // opens.
        if (!answer.isEmpty()) answers.append([&](QWidget* box) { findButton(box, answer)->click(); });
        QVERIFY(choose(FormGalva->Klientu1, answers).complete);

        QString name, code, instrument, department, focus;
        // Opens the same dialog again to read back what the first opening left in the fields.
        QVERIFY(choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                           name = FormUK->eVards->Text();
                           code = FormUK->ePersonasKods->Text();
                           instrument = FormUK->dbInstruments->Text();
                           department = FormUK->dbNodala->Text();
                           focus = focusName();
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(name, QStringLiteral("Jānis"));
        QCOMPARE(code, QStringLiteral("123456-12345"));
        QCOMPARE(instrument, QStringLiteral("Ģitāra"));
        // The department was never edited, so this is the value the field holds from the start,
        // kept across both openings.
        QCOMPARE(department, QStringLiteral("Speciālā klavieru nod."));
        QCOMPARE(focus, QStringLiteral("dbInstruments")); // the focus stays where it was left
    }

    void confirmAndLetterButtonsDoNothing() {
        start();
        bool ukOpen = false, rkOpen = false;
        QVERIFY(choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                           // Button1 is the confirm button; after the click the dialog must still
                           // be visible and no popup may have opened.
                           QTest::mouseClick(FormUK->Button1->Button(), Qt::LeftButton);
                           ukOpen = modal->isVisible() && !QApplication::activePopupWidget();
                           modal->close();
                       }})
                    .complete);
        QVERIFY(choose(FormGalva->Klientu2, {[&](QWidget* modal) {
                           rkOpen = true;
                           // Buttons with a one-character caption are taken to be the letter
                           // buttons; each click must leave the same dialog visible and modal.
                           for (TComponent* c : FormRK->Components()) {
                               auto* b = dynamic_cast<TButton*>(c);
                               if (!b || b->Caption().size() != 1) continue;
                               QTest::mouseClick(b->Button(), Qt::LeftButton);
                               rkOpen =
                                   rkOpen && modal->isVisible() && QApplication::activeModalWidget() == modal;
                           }
                           // The confirm button is clicked last, after all letters, and must not
                           // close the dialog either.
                           QTest::mouseClick(FormRK->Button1->Button(), Qt::LeftButton);
                           rkOpen = rkOpen && modal->isVisible();
                           modal->close();
                       }})
                    .complete);
        QVERIFY(ukOpen);
        QVERIFY(rkOpen);
    }

    void enterAndEscDoNothingInTheDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("focus");
        QTest::newRow("FormUK first name") << "Klientu1"
                                           << "eVards";
        QTest::newRow("FormUK personal code") << "Klientu1"
                                              << "ePersonasKods";
        QTest::newRow("FormUK department") << "Klientu1"
                                           << "dbNodala";
        QTest::newRow("FormUI name") << "Instrumentu1"
                                     << "Edit1";
        QTest::newRow("FormUI date") << "Instrumentu1"
                                     << "MaskEdit1";
        QTest::newRow("FormRK letter") << "Klientu2"
                                       << "Button5";
        QTest::newRow("FormPS check box") << "Klienti1"
                                          << "CheckBox1";
    }
    void enterAndEscDoNothingInTheDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, focus);
        start();
        bool open = false;
        QString initialFocus;
        QVERIFY(choose(menuItem(item), {[&](QWidget* modal) {
                           initialFocus = focusName();
                           TForm* form = nullptr;
                           // Finds the form whose window is the active modal one, since the data
                           // row names only the menu item and the control.
                           for (TForm* f : Application->Forms())
                               if (f->Window() == modal) form = f;
                           // The control named in the row is given the focus before the keys are
                           // sent, so each key goes to that control.
                           static_cast<TControl*>(form->FindComponent(focus))->SetFocus();
                           // Return, keypad Enter and Escape are each sent to the focused control;
                           // the dialog must survive all three.
                           for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                               key(k);
                           open = modal->isVisible() && QApplication::activeModalWidget() == modal;
                           modal->close();
                       }})
                    .complete);
        QVERIFY(open);
        // The focus was recorded before SetFocus moved it, so this checks where each dialog puts
        // it when it opens.
        if (item == "Klientu1") QCOMPARE(initialFocus, QStringLiteral("eVards"));
        if (item == "Instrumentu1") QCOMPARE(initialFocus, QStringLiteral("Edit1"));
    }

    void reportOptionsStartChosenAndKeepTheUsersChoice_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt click") << "click";
        QTest::newRow("Atcelt access key") << "Alt+C";
        QTest::newRow("close box") << "close";
    }
    void reportOptionsStartChosenAndKeepTheUsersChoice() {
        QFETCH(QString, how);
        start();
        // Read before the dialog is ever opened, so this is the state the form was created with.
        QCOMPARE(FormPS->RadioGroup1->ItemIndex(), 0);
        QStringList first;
        QVERIFY(choose(FormGalva->Klienti1, {[&](QWidget* modal) {
                           // Records each radio button and check box as "caption=on" or
                           // "caption=off" in form order for the comparison after the run.
                           for (QRadioButton* r :
                                FormPS->RadioGroup1->Widget()->findChildren<QRadioButton*>())
                               first.append(r->text() + (r->isChecked() ? "=on" : "=off"));
                           for (TCheckBox* c :
                                {FormPS->CheckBox1, FormPS->CheckBox2, FormPS->CheckBox3, FormPS->CheckBox4})
                               first.append(c->Caption() + (c->Checked() ? "=on" : "=off"));
                           QTest::mouseClick(FormPS->Button1->Button(), Qt::LeftButton); // does nothing
                           // If the click did close the dialog, nothing more is changed and the
                           // checks after the run fail.
                           if (!modal->isVisible()) return;
                           // value(1) is the second radio button, "Uz papīra"; it is null if the
                           // group has fewer than two buttons.
                           QRadioButton* paper =
                               FormPS->RadioGroup1->Widget()->findChildren<QRadioButton*>().value(1);
                           QTest::mouseClick(paper, Qt::LeftButton);
                           QTest::mouseClick(FormPS->CheckBox2->CheckBox(), Qt::LeftButton);
                           QTest::mouseClick(FormPS->CheckBox4->CheckBox(), Qt::LeftButton);
                           // Three ways of leaving: a click on Atcelt, its access key Alt+C from
                           // the caption "At&celt", or the close box; each must keep the choices
                           // made.
                           if (how == "click")
                               QTest::mouseClick(FormPS->Button2->Button(), Qt::LeftButton);
                           else if (how == "Alt+C")
                               QTest::keyClick(modal->windowHandle(), Qt::Key_C, Qt::AltModifier);
                           else
                               modal->close();
                       }})
                    .complete);
        QCOMPARE(first, (QStringList{"Uz ekrāna=on", "Uz papīra=off", "Vārda=off", "Uzvārda=off",
                                     "Nodaļas=off", "Instrumenta=off"}));
        QVERIFY(!FormPS->Window()->isVisible());
        QCOMPARE(FormPS->RadioGroup1->ItemIndex(), 1);
        QVERIFY(!FormPS->CheckBox1->Checked() && FormPS->CheckBox2->Checked());
        QVERIFY(!FormPS->CheckBox3->Checked() && FormPS->CheckBox4->Checked());

        // A checked "Uz papīra" adds 1 and any other checked button adds 10, so exactly 1 means
        // only the paper option is chosen on reopening; a wrong or second checked button gives 10
        // or more.
        int chosen = 0;
        QVERIFY(choose(FormGalva->Klienti1, {[&](QWidget* modal) {
                           for (QRadioButton* r :
                                FormPS->RadioGroup1->Widget()->findChildren<QRadioButton*>())
                               chosen += r->isChecked() ? (r->text() == "Uz papīra" ? 1 : 10) : 0;
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(chosen, 1);
    }

    void reportOptionsTabOrderAndArrowKeys() {
        start();
        QStringList order;
        int afterArrow = -1;
        QVERIFY(choose(FormGalva->Klienti1, {[&](QWidget* modal) {
                           // Starts at the cancel button so that the first Tab wraps round to the
                           // first control of the tab order.
                           FormPS->Button2->SetFocus();
                           for (int i = 0; i < 7; ++i) {
                               key(Qt::Key_Tab);
                               // Reads each newly focused widget's "text" property, so buttons and
                               // radio buttons are named by their captions.
                               order.append(QApplication::focusWidget()->property("text").toString());
                           }
                           // Focuses the first radio button so that the Right arrow has to move
                           // the choice to the second.
                           FormPS->RadioGroup1->Button(0)->SetFocus();
                           key(Qt::Key_Right);
                           afterArrow = FormPS->RadioGroup1->ItemIndex();
                           modal->close();
                       }})
                    .complete);
        // Only the checked radio button takes part in the Tab walk: "Uz ekrāna" appears, "Uz
        // papīra" does not.
        QCOMPARE(order, (QStringList{"Uz ekrāna", "Vārda", "Uzvārda", "Nodaļas", "Instrumenta",
                                     "&Apstiprināt", "At&celt"}));
        QCOMPARE(afterArrow, 1);
    }

    // Keys and modifiers are stored as ints; the click row uses 0 for both and ignores them.
    void aboutWindowClosesOnItsButtonAndOnEsc_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("click");
        QTest::newRow("click") << 0 << 0 << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << int(Qt::ControlModifier) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << false;
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << false;
    }
    void aboutWindowClosesOnItsButtonAndOnEsc() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(bool, click);
        start();
        QString focus;
        bool closedByIt = false;
        QVERIFY(choose(FormGalva->Par1, {[&](QWidget* modal) {
                           focus = focusName();
                           // Three routes: a mouse click on Button1, the access key Alt+A sent to
                           // the window handle, or a key sent to the focused widget.
                           if (click)
                               QTest::mouseClick(FormPar->Button1->Button(), Qt::LeftButton);
                           else if (qtKey == Qt::Key_A) // an access key clicks its button a moment later
                               QTest::keyClick(modal->windowHandle(), Qt::Key_A, Qt::AltModifier),
                                   waitFor([] { return FormPar->ModalResult() == mrCancel; }, 1000);
                           else
                               key(Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
                           // A ModalResult of mrCancel shows the dialog closed itself; otherwise
                           // it is closed here so that choose() can finish and the row fails on
                           // closedByIt.
                           closedByIt = FormPar->ModalResult() == mrCancel;
                           if (!closedByIt) modal->close();
                       }})
                    .complete);
        // Button1 must already have the focus when the About window opens.
        QCOMPARE(focus, QStringLiteral("Button1"));
        QVERIFY(closedByIt);
        QVERIFY(!FormPar->Window()->isVisible());
    }

    void aboutWindowIgnoresOtherKeys() {
        start();
        bool open = false;
        QVERIFY(
            choose(FormGalva->Par1, {[&](QWidget* modal) {
                       // None of these keys may close the window, and afterwards Button1 must
                       // still hold the focus, so Tab does not move it away either.
                       for (Qt::Key k : {Qt::Key_X, Qt::Key_Tab, Qt::Key_F1, Qt::Key_Down, Qt::Key_Backspace})
                           key(k);
                       open = modal->isVisible() && focusName() == "Button1";
                       modal->close();
                   }})
                .complete);
        QVERIFY(open);
    }

    void aboutWindowShowsThePictureAndTheTitle() {
        start();
        // The picture is 32 x 32 pixels and is shown stretched into a 65 x 65 control.
        const QImage picture = FormPar->ProgramIcon->Picture()->Image();
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY(FormPar->ProgramIcon->Stretch());
        QCOMPARE(FormPar->ProgramIcon->Widget()->size(), QSize(65, 65));
        // The same checks run on the loaded picture and on RegisterIcon().
        for (const QImage& img : {picture, RegisterIcon()}) {
            QCOMPARE(img.size(), QSize(32, 32));
            QSet<QRgb> colours;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAlpha(img.pixel(x, y)) == 255) colours.insert(img.pixel(x, y));
            // Between 3 and 16 distinct opaque colours.
            QVERIFY(colours.size() > 2 && colours.size() <= 16);
        }
        for (TLabel* l : {FormPar->Label4, FormPar->Label1, FormPar->Label2}) {
            QVERIFY(l->Font()->Style() & fsBold);
            // Horizontal centre of each label must lie within 8 pixels of 158: Left 100 with Width
            // 120 gives 160 and passes.
            const int centre = l->Left() + l->Width() / 2;
            QVERIFY2(qAbs(centre - 158) <= 8, qPrintable(l->Caption() + QString::number(centre)));
        }
        QCOMPARE(FormPar->Label4->Caption() + "/" + FormPar->Label1->Caption() + "/" +
                     FormPar->Label2->Caption(),
                 QStringLiteral("Mūzikas instrumentu/un to lietotāju/uzskaites sistēma"));
    }

    void dialogsHaveTheirDesignedSizes_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("client");
        // Expected size of each dialog's client widget, not of its outer window.
        QTest::newRow("FormUK") << "FormUK" << QSize(239, 234);
        QTest::newRow("FormUI") << "FormUI" << QSize(233, 107);
        QTest::newRow("FormRK") << "FormRK" << QSize(376, 254);
        QTest::newRow("FormPS") << "FormPS" << QSize(236, 166);
        QTest::newRow("FormPar") << "FormPar" << QSize(249, 184);
    }
    void dialogsHaveTheirDesignedSizes() {
        QFETCH(QString, dialog);
        QFETCH(QSize, client);
        start();
        TForm* form = formNamed(dialog);
        QCOMPARE(form->Widget()->size(), client);
        QCOMPARE(form->BorderStyle(), bsDialog);
        // The bottom panel holds the buttons; the rest is the client panel or the group boxes.
        auto* bottom = static_cast<TControl*>(form->FindComponent("Panel1"));
        // The bottom panel is 41 pixels high and spans the full width: FormUK's 239 x 234 gives
        // the rectangle (0, 193, 239, 41).
        QCOMPARE(bottom->Widget()->geometry(), QRect(0, client.height() - 41, client.width(), 41));
    }

    void studentDetailsLabelsEndJustLeftOfTheFields() {
        start();
        for (const char* name : {"Label1", "Label2", "Label4", "Label3", "Label5", "Label7", "Label6"}) {
            auto* l = static_cast<TLabel*>(FormUK->FindComponent(name));
            // Right edge must be in [70, 88): Left 30 with Width 45 gives 75 and passes.
            const int right = l->Left() + l->Width();
            QVERIFY2(right >= 70 && right < 88, qPrintable(l->Caption() + QString::number(right)));
        }
    }

    void studentEditingTabWalksTheGridThenTheLetters() {
        start();
        QStringList order;
        QVERIFY(choose(FormGalva->Klientu2, {[&](QWidget* modal) {
                           // Starting at Button2 makes the next Tab go to the grid, the first stop
                           // of the walk.
                           FormRK->Button2->SetFocus();
                           // 23 Tabs cover the grid and the 22 letter buttons; one more Tab must
                           // reach Button1.
                           for (int i = 0; i < 23; ++i) {
                               key(Qt::Key_Tab);
                               TControl* c = TControl::FromWidget(QApplication::focusWidget());
                               // "grid" for the grid, a control's caption otherwise, and "?" when
                               // the focused widget belongs to no control.
                               order.append(c == FormRK->DBGrid1 ? QStringLiteral("grid")
                                            : c                  ? c->Caption()
                                                                 : "?");
                           }
                           key(Qt::Key_Tab);
                           order.append(focusName());
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(order.join(' '), QStringLiteral("grid C D E F G H I J U T S R P O M N K L V Z B A Button1"));
        // The letters are one row of 17 x 17 buttons, 16 pixels apart, on the form itself.
        QCOMPARE(FormRK->Button4->Widget()->geometry(), QRect(8, 184, 17, 17));
        QCOMPARE(FormRK->Button24->Widget()->geometry(), QRect(344, 184, 17, 17));
        // The letter buttons sit directly on the form, not inside a panel.
        QCOMPARE(FormRK->Button24->Parent(), static_cast<TControl*>(FormRK));
    }

    void studentEditingGridIsEmptyWithTitlesAndIndicator() {
        start();
        QVERIFY(!FormRK->DBGrid1->DataSource());
        // dgTabs is off, so Tab leaves the grid instead of moving between its cells, which the Tab
        // walk above depends on.
        QCOMPARE(FormRK->DBGrid1->Options() & dgTabs, 0);
        QVERIFY(FormRK->DBGrid1->Options() & dgTitles);
        QVERIFY(FormRK->DBGrid1->Options() & dgIndicator);
        bool fine = false;
        QVERIFY(choose(FormGalva->Klientu2, {[&](QWidget* modal) {
                           FormRK->DBGrid1->SetFocus();
                           // Navigation, insert, typing, Return, Escape and Delete on the grid
                           // must neither close the dialog nor open another window.
                           for (Qt::Key k : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_A, Qt::Key_Return,
                                             Qt::Key_Escape, Qt::Key_Delete})
                               key(k);
                           // Ctrl+Delete is sent straight to the focused widget, since key() only
                           // takes a single modifier value per call.
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
                           fine = modal->isVisible() && QApplication::activeModalWidget() == modal;
                           modal->close();
                       }})
                    .complete);
        QVERIFY(fine);
    }
};

// Generates main(), which runs the private slots of TestRegister in declaration order, each
// data-driven slot once per row.
QTEST_MAIN(TestRegister)
#include "tst_register.moc"
