// The application object: creating forms, the message loop and its end, the hint, the default
// exception handler on every path Qt calls into, the start-up error box and the standard message boxes.
#include "Application.h"
#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Records, in order, each TLogForm's construction and its create event; the test that reads it
// clears it first.
QStringList createLog;

class TLogForm : public TForm {
public:
    explicit TLogForm(TComponent* owner) : TForm(owner) {
        // The caption counts the forms Application already holds; the expected log names the first
        // form Log 1, so the count includes the form being built.
        setCaption(QStringLiteral("Log %1").arg(Application->Forms().size()));
        createLog << QStringLiteral("build ") + Caption();
        // The create event logs whether this form is MainForm at that moment; the expected main=1
        // for the first form shows MainForm is set before its create event runs.
        OnCreate = [this](TObject*) {
            createLog
                << QStringLiteral("create %1 main=%2").arg(Caption()).arg(Application->MainForm() == this);
        };
    }
};

class TFailingForm : public TForm {
public:
    explicit TFailingForm(TComponent* owner) : TForm(owner) {
        // Throws from the constructor itself, so the error leaves CreateForm and, in the start-up
        // test, the whole block.
        throw EDatabaseError(QStringLiteral("Table does not exist"));
    }
};

class TCreateErrorForm : public TForm {
public:
    explicit TCreateErrorForm(TComponent* owner) : TForm(owner) {
        // Throws from the create event rather than the constructor; CreateForm still yields the
        // form and the error goes to the default handler.
        OnCreate = [](TObject*) { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); };
    }
};

QString title() {
    // The default handler's boxes carry the application title as their caption, so the expected
    // descriptions start with it.
    return Application->Title();
}

} // namespace

class TestUiApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    // Each test gets its own application object, deleted in cleanup.
    void init() { new TApplication; }
    void cleanup() { delete Application; }

    void createFormsInOrderFirstIsMain() {
        createLog.clear();
        TLogForm *a = nullptr, *b = nullptr;
        Application->CreateForm(a);
        Application->CreateForm(b);
        // Each form is built and created before the next one starts, and only the first becomes
        // main.
        QCOMPARE(createLog,
                 QStringList({"build Log 1", "create Log 1 main=1", "build Log 2", "create Log 2 main=0"}));
        QCOMPARE(Application->MainForm(), a);
        // CreateForm shows nothing; showing is left to Run.
        QVERIFY(!a->Window()->isVisible());
        QVERIFY(!b->Window()->isVisible());
    }

    void runShowsMainFormUntilItCloses() {
        TLogForm* main = nullptr;
        Application->CreateForm(main);
        bool shown = false;
        // A zero-delay timer fires only once Run's loop is processing events, so this sees the
        // main form as Run shows it and then ends the loop by closing it.
        QTimer::singleShot(0, [&] { // from Run's loop
            shown = main->Window()->isVisible();
            main->Close();
        });
        Application->Run();
        QVERIFY(shown);
        QVERIFY(Application->Terminated());
    }

    void runReturnsAtOnceWhenAlreadyTerminating() {
        TLogForm* main = nullptr;
        Application->CreateForm(main);
        // Closing the main form before Run leaves the application terminating, so Run returns
        // without showing it.
        main->Close(); // as a create event closing the main form does
        Application->Run();
        QVERIFY(!main->Window()->isVisible());
    }

    // Closing the main form ends every nested loop at once: the message box open inside a modal form
    // and the modal form return, and later boxes and modal showings return without waiting.
    void terminateEndsNestedLoops() {
        TLogForm *main = nullptr, *dialog = nullptr;
        Application->CreateForm(main);
        Application->CreateForm(dialog);
        main->Show();
        TModalResult boxResult = -1;
        bool boxOpen = false;
        // The outer timer fires inside the dialog's modal loop and opens a message box; the inner
        // one fires inside the box's loop, checks that the active modal window is the box and not
        // the dialog, and closes the main form from there.
        QTimer::singleShot(0, [&] {     // from the modal form's loop
            QTimer::singleShot(0, [&] { // from the box's loop
                boxOpen = QApplication::activeModalWidget() != dialog->Window();
                main->Close();
            });
            boxResult = MessageDlg(QStringLiteral("Continue?"), mtConfirmation, mbYes | mbNo | mbCancel, 0);
        });
        // Both the box and the dialog come back with mrCancel once the main form is closed.
        QCOMPARE(dialog->ShowModal(), mrCancel);
        QVERIFY(boxOpen);
        QCOMPARE(boxResult, mrCancel);
        QVERIFY(!dialog->Window()->isVisible());

        ModalAnswerer answerer;
        // After termination a modal showing, ShowMessage and MessageDlg all return at once,
        // MessageDlg with mrCancel.
        QCOMPARE(dialog->ShowModal(), mrCancel);
        ShowMessage(QStringLiteral("not shown"));
        QCOMPARE(MessageDlg(QStringLiteral("not shown"), mtConfirmation, mbYes | mbNo | mbCancel, 0),
                 mrCancel);
        QVERIFY(answerer.seen().isEmpty());
    }

    void hintCallsOnHintOnlyOnChange() {
        QStringList hints;
        Application->OnHint = [&](TObject*) { hints << Application->Hint(); };
        // Five settings with two repeats give three calls: a, the empty hint and b.
        for (const char* h : {"a", "a", "", "", "b"})
            Application->setHint(QString::fromLatin1(h));
        QCOMPARE(hints, QStringList({"a", "", "b"}));
    }

    // The default handler shows the error's text with a full stop added unless the text ends in a
    // character that sorts at or before '.'; EAbort shows nothing.
    void handlerShowsErrorText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Cannot open file"
                               << "Cannot open file.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Fails \"a5.bmp\" nav atrasts!"
                                     << "Fails \"a5.bmp\" nav atrasts!";
        // The question mark is 0x3F, after the full stop at 0x2E, so a stop is added; the
        // exclamation mark at 0x21 sorts before it and is left bare.
        QTest::newRow("question") << "Kāpēc?"
                                  << "Kāpēc?.";
        QTest::newRow("latvian") << "Dzēst ierakstu"
                                 << "Dzēst ierakstu.";
    }
    void handlerShowsErrorText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        // DispatchEvent runs the lambda the way an event handler runs, so the thrown error reaches
        // the default handler, whose box the answerer clicks OK on.
        DispatchEvent([&] { throw EInvalidOperation(message); });
        QCOMPARE(answerer.seen(), QStringList({title() + "|" + shown}));
        // Once answered the box is gone, and no message box is left modal.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(!box);
    }

    void abortIsSilent() {
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        // Abort shows no box, so the only box seen is the one for the std::runtime_error, whose
        // what() text gets the full stop.
        DispatchEvent([] { Abort(); });
        DispatchEvent([] { throw std::runtime_error("plain C++ error"); });
        QCOMPARE(answerer.seen(), QStringList({title() + "|plain C++ error."}));
    }

    // Every way Qt calls into a program's handler goes through the default handler.
    void everyHandlerPathIsGuarded_data() {
        QTest::addColumn<QString>("path");
        // Fourteen rows, one per route by which Qt runs a program's handler.
        for (const char* p : {"button", "bitbtn", "menu", "shortcut", "timer", "closebox", "keydown",
                              "checkbox", "radio", "edit", "paint", "click", "activate", "formkey"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void everyHandlerPathIsGuarded() {
        QFETCH(QString, path);
        TForm *main = nullptr, *other = nullptr;
        Application->CreateForm(main);
        Application->CreateForm(other);
        // Two overlapping forms, so that showing the second one can take activation from the main
        // form.
        main->SetBounds(10, 10, 300, 250);
        other->SetBounds(20, 20, 300, 250);
        bool thrown = false;
        const auto fail = [&] {
            if (thrown) return; // once: the box itself repaints and activates
            thrown = true;
            throw EInvalidOperation(QStringLiteral("Kļūda ") + path);
        };
        auto* menu = new TMainMenu(main, QStringLiteral("MainMenu1"));
        auto* file = new TMenuItem(main, QStringLiteral("File1"), menu);
        file->setCaption(QStringLiteral("&File"));
        auto* item = new TMenuItem(main, QStringLiteral("Item1"), file);
        item->setCaption(QStringLiteral("&Item"));
        item->setShortCut(ShortCut('K', ssCtrl));
        main->setMenu(menu);
        auto* button = new TButton(main, QStringLiteral("Button1"));
        button->SetBounds(8, 8, 75, 25);
        auto* bitbtn = new TBitBtn(main, QStringLiteral("BitBtn1"));
        bitbtn->SetBounds(8, 40, 75, 25);
        bitbtn->setKind(bkOK);
        auto* check = new TCheckBox(main, QStringLiteral("CheckBox1"));
        check->SetBounds(8, 70, 97, 17);
        auto* radio = new TRadioButton(main, QStringLiteral("RadioButton1"));
        radio->SetBounds(8, 90, 97, 17);
        auto* edit = new TEdit(main, QStringLiteral("Edit1"));
        edit->SetBounds(8, 110, 100, 21);
        auto* timer = new TTimer(main, QStringLiteral("Timer1"));
        // Built disabled, so the timer fires only in the timer row.
        timer->setEnabled(false);
        timer->setInterval(10);

        const auto handler = [&](TObject*) { fail(); };
        main->Show();
        // The keyboard and activation routes need the main form active before anything is sent.
        QVERIFY(waitFor([&] { return main->Active(); }));
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        if (path == "button") {
            button->OnClick = handler;
            QTest::mouseClick(button->Widget(), Qt::LeftButton);
        } else if (path == "bitbtn") {
            bitbtn->OnClick = handler;
            edit->SetFocus();
            // Enter in the edit reaches the bkOK button, whose OnClick fails.
            QTest::keyClick(edit->Widget(), Qt::Key_Return);
        } else if (path == "menu") {
            item->OnClick = handler;
            item->Action()->trigger();
        } else if (path == "shortcut") {
            item->OnClick = handler;
            // Ctrl+K sent to the edit reaches the menu item through its shortcut.
            QTest::keyClick(edit->Widget(), Qt::Key_K, Qt::ControlModifier);
        } else if (path == "timer") {
            timer->OnTimer = [&](TObject*) {
                // The timer disables itself before failing so it does not tick again while the box
                // is open.
                timer->setEnabled(false);
                fail();
            };
            timer->setEnabled(true);
        } else if (path == "closebox") {
            main->OnClose = [&](TObject*, TCloseAction&) { fail(); };
            main->Window()->close();
        } else if (path == "keydown") {
            edit->OnKeyDown = [&](TObject*, Word&, TShiftState) { fail(); };
            QTest::keyClick(edit->Widget(), Qt::Key_A);
        } else if (path == "checkbox") {
            check->OnClick = handler;
            // The click lands at (5, 8), near the left edge of the 97 by 17 control.
            QTest::mouseClick(check->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
        } else if (path == "radio") {
            radio->OnClick = handler;
            QTest::mouseClick(radio->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
        } else if (path == "edit") {
            edit->OnChange = handler;
            QTest::keyClick(edit->Widget(), Qt::Key_A);
        } else if (path == "paint") {
            main->OnPaint = handler;
            // update() only schedules a repaint; OnPaint runs later from the event loop.
            main->Widget()->update();
        } else if (path == "click") {
            main->OnClick = handler;
            // (250, 180) lies clear of every child control, which end at x 108 and y 131, so the
            // form itself gets the click.
            QTest::mouseClick(main->Widget(), Qt::LeftButton, {}, QPoint(250, 180));
        } else if (path == "activate") {
            main->OnDeactivate = handler;
            // Showing the other form deactivates the main one and fires OnDeactivate.
            other->Show();
        } else if (path == "formkey") {
            // Esc reaching the form clicks its cancel button, whose handler fails.
            auto* cancel = new TBitBtn(main, QStringLiteral("Cancel1"));
            cancel->SetBounds(100, 40, 75, 25);
            cancel->setKind(bkCancel);
            cancel->OnClick = handler;
            QTest::keyClick(edit->Widget(), Qt::Key_Escape);
        }
        // Done once the single queued answer is used and no modal window remains; a failure
        // message names the row.
        QVERIFY2(waitFor([&] { return answerer.pending() == 0 && !QApplication::activeModalWidget(); }),
                 qPrintable(path));
        // Exactly one box, captioned with the title and carrying the message plus a full stop.
        QCOMPARE(answerer.seen(), QStringList({title() + "|Kļūda " + path + "."}));
    }

    void errorInCreateEventIsShownAndStartupGoesOn() {
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        TCreateErrorForm* form = nullptr;
        Application->CreateForm(form);
        // The form exists despite the error, and start-up goes on after the box.
        QVERIFY(form);
        QCOMPARE(answerer.seen(), QStringList({title() + "|'x' is not a valid integer value."}));
    }

    // An error that leaves the start-up block: the "Application Error" box, which waits for the user
    // even when the program is already ending, with the application object still in place while it is
    // open; then exit code 1.
    void errorEscapingStartupBlockGivesExitCode1_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        // The box names the application as the module. A C++ error shows as class Exception with
        // its what() text, anything else as Unknown error, each ending in a full stop.
        const QString module = QCoreApplication::applicationName();
        QTest::newRow("form fails") << "form"
                                    << "Exception EDatabaseError in module " + module +
                                           ".\nTable does not exist.";
        QTest::newRow("after the main form closed")
            << "ending"
            << "Exception EDatabaseError in module " + module + ".\nTable does not exist.";
        QTest::newRow("C++ error") << "std"
                                   << "Exception Exception in module " + module + ".\nbad_alloc.";
        QTest::newRow("anything else") << "other"
                                       << "Exception Exception in module " + module + ".\nUnknown error.";
    }
    void errorEscapingStartupBlockGivesExitCode1() {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        // RunStartupBlock creates its own application object, so the one from init() is deleted
        // first.
        delete Application; // RunStartupBlock makes its own
        ModalAnswerer answerer;
        TApplication* running = nullptr;
        TApplication* whileOpen = nullptr;
        // Records which application object exists while the box is open, then clicks OK.
        answerer.push([&](QWidget* box) {
            whileOpen = Application;
            findButton(box, QStringLiteral("OK"))->click();
        });
        bool ranOn = false;
        const int code = RunStartupBlock([&] {
            running = Application;
            TLogForm* main = nullptr;
            TFailingForm* failing = nullptr;
            Application->CreateForm(main);
            // The ending row closes the main form first, so the box must still appear while the
            // program is already ending.
            if (error == "ending") main->Close();
            if (error == "std") throw std::runtime_error("bad_alloc");
            // A thrown int is not an exception class at all, which gives the Unknown error text.
            if (error == "other") throw 42;
            Application->CreateForm(failing);
            ranOn = true;
        });
        // The error leaves the block: exit code 1, the rest of the block skipped, and the
        // application object deleted by the time RunStartupBlock returns.
        QCOMPARE(code, 1);
        QVERIFY(!ranOn);
        QCOMPARE(answerer.seen(), QStringList({"Application Error|" + shown}));
        QVERIFY(running);
        QVERIFY(whileOpen == running); // both gone by now: compared, not printed
        QVERIFY(!Application);
        new TApplication; // for cleanup()
    }

    void showMessageIsPlain() {
        ModalAnswerer answerer;
        // Starts as Critical, so the comparison fails if the answer never ran.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QStringList buttons;
        answerer.push([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->buttons().first()->click();
        });
        ShowMessage(QStringLiteral("Uzminēji"));
        // ShowMessage captions its box with the application title and adds no full stop to the
        // text.
        QCOMPARE(answerer.seen(), QStringList({title() + "|Uzminēji"}));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList({"OK"}));
    }

    void messageDlgLooksLikeTheClassicOne() {
        ModalAnswerer answerer;
        QStringList buttons;
        QString defaultText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        answerer.push([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            icon = box->icon();
            // Left to right as shown.
            QList<QAbstractButton*> list = box->buttons();
            // Sorted by screen x so the list follows the order a user sees.
            std::sort(list.begin(), list.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QAbstractButton* b : list)
                buttons << b->text();
            defaultText = box->defaultButton()->text();
            box->defaultButton()->click();
        });
        QCOMPARE(
            MessageDlg(QStringLiteral("Vai saglabāt izmaiņas ?"), mtConfirmation, mbYes | mbNo | mbCancel, 0),
            mrYes);
        // With mtConfirmation the box is captioned Confirm rather than with the title, shows the
        // question icon and has Yes as its default button.
        QCOMPARE(answerer.seen(), QStringList({"Confirm|Vai saglabāt izmaiņas ?"}));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QStringList({"&Yes", "&No", "Cancel"}));
        QCOMPARE(defaultText, QStringLiteral("&Yes"));
    }

    void messageDlgAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << "&Yes" << mrYes;
        QTest::newRow("no") << "&No" << mrNo;
        QTest::newRow("cancel") << "Cancel" << mrCancel;
        // Esc and the close box both give mrCancel; Enter presses the default Yes.
        QTest::newRow("escape") << "<esc>" << mrCancel;
        QTest::newRow("close box") << "<close>" << mrCancel;
        QTest::newRow("enter") << "<enter>" << mrYes;
    }
    void messageDlgAnswers() {
        QFETCH(QString, how);
        QFETCH(int, result);
        ModalAnswerer answerer;
        if (how == "<close>")
            answerer.pushClose();
        else if (how.startsWith('<'))
            answerer.push([how](QWidget* modal) {
                // The key goes to the box itself, as if pressed while it has the focus.
                QTest::keyClick(modal, how == "<esc>" ? Qt::Key_Escape : Qt::Key_Return);
            });
        else
            answerer.pushClick(how);
        QCOMPARE(MessageDlg(QStringLiteral("?"), mtConfirmation, mbYes | mbNo | mbCancel, 0), result);
    }
};

QTEST_MAIN(TestUiApplication)
#include "test_ui_application.moc"
