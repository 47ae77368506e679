// selfassess driven as a user drives it: the menu, both questionnaires, the result, colour, help,
// error and about windows, the animation and the start-up check of its frame files.
#include "Application.h"
#include "Colors.h"
#include "Kvotest.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "selfassess.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

namespace {

// Frame n is n pixels wide, so the picture shown tells which frame was loaded last.
void writeFrame(int n) {
    // Each frame is n pixels wide and 7 high, and the tests read `Picture()->Width()` to tell
    // which frame is showing. For example, a width of 38 can only come from frame 38.
    QImage image(n, 7, QImage::Format_RGB32);
    // The red channel also grows with n, so neighbouring frames differ in colour as well as width.
    // Frame 38 gets red 228.
    image.fill(QColor(n * 6, 100, 200));
    // A failed save counts as a test failure. The early return that QVERIFY makes only leaves this
    // helper, not the test that called it.
    QVERIFY(image.save(FrameFileName(n), "BMP"));
}

// `skip` names frame numbers to leave unwritten, so a test can start the program with frames
// missing. The default empty list writes every frame from 1 to FrameCount.
void writeFrames(const QList<int>& skip = {}) {
    for (int n = 1; n <= FrameCount; ++n)
        if (!skip.contains(n)) writeFrame(n);
}

// This runs from init before every test, so no test inherits a statement number, tallies or colour
// mode left by the one before. StatementNo starts at 1 while the counters start at 0.
void resetUnitState() {
    BackgroundMode = 0;
    FrameNo = 0;
    StatementNo = 1;
    EndingTally = {0, 0, 0, 0};
    OddTally = EvenTally = 0;
}

// This runs after Application is deleted in cleanup, so that no later test can reach a window of
// the program that was freed.
void clearFormVariables() {
    Kvoforma = nullptr;
    kluda = nullptr;
    macstili = nullptr;
    Smadzenes = nullptr;
    help1 = nullptr;
    help2 = nullptr;
    Rez = nullptr;
    Krasudlg = nullptr;
    Infopar = nullptr;
}

// This fires the item's QAction directly, which runs the same command as choosing it without
// opening the menu.
void choose(TMenuItem* item) {
    item->Action()->trigger();
}

// This asks the underlying Qt window, so it reports what the window system shows rather than a
// flag kept by the form.
bool visible(TForm* form) {
    return form->Window()->isVisible();
}

// The click lands 6 pixels in from the left edge, at half the height. The default button is left,
// but callers may pass another.
void clickWidget(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, Qt::NoModifier, QPoint(6, w->height() / 2));
}

// A user's click on a check box or radio button (on its indicator).
void tick(TControl* c) {
    clickWidget(c->Widget());
}

// With no position given, QTest clicks the middle of the widget, the way a push button is usually
// clicked.
void press(TControl* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
}

// BringToFront alone does not make the window active at once. The helper first waits for the
// window system to report it active, then retries until the form's own Active flag has caught up.
void activate(TForm* form) {
    form->BringToFront();
    QVERIFY(QTest::qWaitForWindowActive(form->Window()));
    QTRY_VERIFY(form->Active());
}

// This closes the Qt window the way the title-bar close box does, so the form's own close handling
// runs rather than its Cancel button.
void closeBox(TForm* form) {
    form->Window()->close();
}

// StatementTexts holds the statements and their endings by number. The tests expect statement n at
// index n, its first ending at 12+3n and its third at 14+3n. For example, statement 1 uses 1, 15
// and 17.
QString stem(int n) {
    return QString::fromUtf8(StatementTexts[std::size_t(n)]);
}

} // namespace

// QtTest runs every private slot as a test, calling init before each one and cleanup after it. A
// slot named with `_data` supplies the rows its partner test is run once for.
class SelfassessTest : public QObject {
    Q_OBJECT

private:
    // init creates this and cleanup deletes it, so each test's frame files live in a folder of
    // their own.
    ScratchDir* scratch_ = nullptr;

    // The start-up block up to its message loop, then the loop's first showing of the main window.
    void startProgram() {
        // After this the program is reached through the global Application, which cleanup deletes.
        new TApplication;
        // A missing frame ends the program while the windows are being created. That is why every
        // test that starts the program writes all frames first, and why termination is checked
        // here.
        CreateSelfassessForms();
        QVERIFY(!Application->Terminated());
        // The animation's ticks are fired one by one where a test needs them.
        Infopar->Timer1->setEnabled(false);
        // Showing the main form here stands in for the message loop's first showing of it.
        Application->MainForm()->Show();
        // Keyboard shortcuts that tests send to Kvoforma's window only act once that window is
        // active.
        activate(Kvoforma);
    }

    // This is one questionnaire step: check an ending, confirm that Ok has become enabled, and
    // press it. After the last statement, the press ends the run instead of moving on.
    void answerStatement(TRadioButton* ending) {
        tick(ending);
        QVERIFY(ending->Checked());
        QVERIFY(macstili->Ok->Enabled());
        press(macstili->Ok);
    }

private slots:
    // Runs once, before the first test of the class.
    void initTestCase() { initTestPlatform(); }

    // Called before each test, so every test starts with fresh files and fresh unit state.
    void init() {
        scratch_ = new ScratchDir;
        resetUnitState();
    }

    // The order matters. The program and its windows are freed first, then the form globals are
    // cleared, and only then is the scratch folder removed along with its frame files.
    void cleanup() {
        delete Application;
        clearFormVariables();
        delete scratch_;
        scratch_ = nullptr;
    }

    // --- start-up -------------------------------------------------------------------------------

    void startupRunsTheMainWindowUntilCtrlX() {
        // This test runs the real start-up block, with the animation timer left as start-up sets
        // it.
        writeFrames();
        QStringList forms;
        bool shown = false, active = false, animating = false;
        QString status;
        // The start-up block makes no separate initialisation step.
        bool initialized = false;
        // If the start-up block called this hook, the flag would be set. The test asserts that it
        // stays false.
        InitProc = [&] { initialized = true; };
        // RunStartupBlock only returns when the message loop ends, so the inspection runs inside
        // the loop from a 50 ms timer. That timer then ends the loop with Ctrl+X, with Terminate
        // as a fallback.
        QTimer::singleShot(50, [&] {
            // Recorded here and checked once the loop has ended, so that a failure cannot leave it running.
            active = waitFor([] { return Kvoforma && Kvoforma->Active(); });
            for (TForm* f : Application->Forms())
                forms << f->Name();
            shown = visible(Kvoforma);
            status = Kvoforma->Statusbar->Caption();
            // Real start-up leaves the animation running with a 200 ms interval. startProgram, by
            // contrast, switches the timer off.
            animating = Infopar->Timer1->Enabled() && Infopar->Timer1->Interval() == 200;
            // Ctrl+X is the exit shortcut. The shortcut test's row with no window to open also
            // expects the program to end.
            QTest::keyClick(Kvoforma->Window(), Qt::Key_X, Qt::ControlModifier);
            if (!Application->Terminated()) Application->Terminate();
        });
        // Zero is the block's return value after a normal exit through the menu shortcut.
        QCOMPARE(RunStartupBlock(&SelfassessStartup), 0);
        // The hook and the form globals are reset here because this test never called
        // startProgram, yet cleanup still deletes Application.
        InitProc = nullptr;
        clearFormVariables();
        QVERIFY(!initialized);
        QVERIFY(active);
        QVERIFY(animating);
        QCOMPARE(forms, QStringList({"Kvoforma", "kluda", "macstili", "Smadzenes", "help1", "help2", "Rez",
                                     "Krasudlg", "Infopar"}));
        QVERIFY(shown);
        QCOMPARE(status, QStringLiteral("Gatavs darbam"));
    }

    // Each row gives the frames left unwritten, the frames replaced by folders, how the error box
    // is answered, the first message shown, and the caption the error window holds at the end.
    void missingFrameEndsTheProgram_data() {
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QList<int>>("directories");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("last");
        QTest::newRow("a5 missing, OK") << QList<int>{5} << QList<int>{} << "click"
                                        << "Fails \"a5.bmp\" nav atrasts!"
                                        << "Fails \"a5.bmp\" nav atrasts!";
        QTest::newRow("a5 missing, Enter") << QList<int>{5} << QList<int>{} << "enter"
                                           << "Fails \"a5.bmp\" nav atrasts!"
                                           << "Fails \"a5.bmp\" nav atrasts!";
        QTest::newRow("a38 missing, close box") << QList<int>{38} << QList<int>{} << "close"
                                                << "Fails \"a38.bmp\" nav atrasts!"
                                                << "Fails \"a38.bmp\" nav atrasts!";
        // With two frames missing, only the first error waits for an answer, and it names a5. The
        // caption still changes to a20 afterwards, so the check goes on past the first answered
        // box.
        QTest::newRow("a5 and a20 missing") << QList<int>{5, 20} << QList<int>{} << "click"
                                            << "Fails \"a5.bmp\" nav atrasts!"
                                            << "Fails \"a20.bmp\" nav atrasts!";
        // A folder bearing a frame's file name is reported in the same words as a missing file.
        QTest::newRow("a7 is a directory") << QList<int>{7} << QList<int>{7} << "click"
                                           << "Fails \"a7.bmp\" nav atrasts!"
                                           << "Fails \"a7.bmp\" nav atrasts!";
    }

    void missingFrameEndsTheProgram() {
        QFETCH(QList<int>, missing);
        QFETCH(QList<int>, directories);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(QString, last);
        // A frame listed in `directories` is also in `missing`, so nothing is written where mkdir
        // then creates a folder of that name.
        writeFrames(missing);
        for (int n : directories)
            QVERIFY(QDir().mkdir(FrameFileName(n)));

        // The answerer hands each modal window it sees to the next pushed handler. `seen()`
        // records every window it saw.
        ModalAnswerer answerer;
        QStringList messages;
        bool timerStopped = false, mainHidden = false, isErrorWindow = false;
        // The handler runs while the error box is still open. It records the program's state at
        // that moment: which window is modal, the message, the timer and the main window.
        answerer.push([&](QWidget* modal) {
            isErrorWindow = modal == kluda->Window();
            messages << kluda->err->Caption();
            timerStopped = !Infopar->Timer1->Enabled();
            mainHidden = !visible(Kvoforma);
            // The three answers are the button captioned Labi, the Return key, and the close box.
            if (answer == "click") findButton(modal, "Labi")->click();
            if (answer == "enter") QTest::keyClick(modal, Qt::Key_Return);
            if (answer == "close") modal->close();
        });
        // SelfassessStartup is called without RunStartupBlock, so the test inspects the program
        // after the start-up code has returned.
        new TApplication;
        SelfassessStartup(); // Run returns at once: the program is ending
        QVERIFY(isErrorWindow);
        QCOMPARE(messages, QStringList{shown});
        QCOMPARE(answerer.seen().size(), 1); // a later error window does not wait
        // By the end, the error window's caption names the last missing frame.
        QCOMPARE(kluda->err->Caption(), last);
        QVERIFY(timerStopped);
        QVERIFY(mainHidden);
        // Answering the error box leaves the program terminated, with the main and error windows
        // hidden and the animation stopped.
        QVERIFY(Application->Terminated());
        QVERIFY(!visible(Kvoforma));
        QVERIFY(!visible(kluda));
        QVERIFY(!Infopar->Timer1->Enabled());
    }

    // The windows as designed: caption, design resolution, client size and place.
    void windowsAsDesigned_data() {
        // Each row gives the form's name, caption, design pixels per inch, designed client size
        // and designed place.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place"); // (-1, -1): centred on the screen
        const QPoint centred(-1, -1);
        // The main window alone has a fixed place on the screen and a sizeable border. The dialogs
        // are either placed or centred.
        QTest::newRow("Kvoforma") << "Kvoforma"
                                  << "Kvorlendums" << 96 << QSize(427, 254) << QPoint(345, 117);
        QTest::newRow("kluda") << "kluda"
                               << "Kvorlendums" << 96 << QSize(307, 120) << centred;
        QTest::newRow("macstili") << "macstili"
                                  << "Macisanas stili" << 120 << QSize(595, 193) << centred;
        QTest::newRow("Smadzenes") << "Smadzenes"
                                   << "Smadzenu puslozu dominance" << 120 << QSize(555, 309)
                                   << QPoint(129, 126);
        QTest::newRow("help1") << "help1"
                               << "Saturs" << 96 << QSize(391, 186) << QPoint(168, 156);
        QTest::newRow("help2") << "help2"
                               << "Noteikumi" << 120 << QSize(489, 190) << QPoint(160, 159);
        QTest::newRow("Rez") << "Rez"
                             << "Rezultats" << 120 << QSize(404, 109) << centred;
        QTest::newRow("Krasudlg") << "Krasudlg"
                                  << "Krasas" << 120 << QSize(252, 128) << centred;
        QTest::newRow("Infopar") << "Infopar"
                                 << "Par" << 96 << QSize(319, 226) << centred;
    }

    // The form is found by name among Application->Forms(). If no name matches, f stays null and
    // QVERIFY stops the test.
    void windowsAsDesigned() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(int, ppi);
        QFETCH(QSize, client);
        QFETCH(QPoint, place);
        writeFrames();
        startProgram();
        TForm* f = nullptr;
        for (TForm* candidate : Application->Forms())
            if (candidate->Name() == form) f = candidate;
        QVERIFY(f);
        QCOMPARE(f->Caption(), caption);
        QCOMPARE(f->PixelsPerInch(), ppi);
        // Only the main window may be resized. Every other form uses the dialog border.
        QCOMPARE(f->BorderStyle(), form == "Kvoforma" ? bsSizeable : bsDialog);
        QCOMPARE(f->Color(), clWindow);
        // The form is shown before its size and place are measured.
        f->Show();
        // The designed numbers go through the form's own Scaled conversion, and the shown client
        // size is compared to that result.
        QCOMPARE(QSize(f->ClientWidth(), f->ClientHeight()),
                 QSize(f->Scaled(client.width()), f->Scaled(client.height())));
        // For the (-1, -1) rows the real point depends on the screen, so the Position property is
        // checked instead.
        if (place != QPoint(-1, -1))
            QCOMPARE(f->Window()->pos(), place);
        else
            QCOMPARE(f->Position(), poScreenCenter);
    }

    // --- main window: status line, menu, shortcuts ------------------------------------------------

    void statusLineFollowsTheWindowsEvents() {
        // This test covers the status line's text across activation, mouse, paint and resize
        // events.
        writeFrames();
        startProgram();
        TPanel* status = Kvoforma->Statusbar;
        // The main window starts with this text on its status line.
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        // A screen reader reads the status line as the user sees it.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(status->Widget());
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Gatavs darbam"));

        choose(Kvoforma->Noteikumi1); // another window of the program takes the focus
        QTRY_VERIFY(help2->Active());
        // Losing the focus to another window of the program leaves a single space, not an empty
        // text.
        QCOMPARE(status->Caption(), QStringLiteral(" "));
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral(" "));
        activate(Kvoforma);
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        // The main form's widget is the client area, which the status line and the separator do
        // not cover.
        QWidget* client = Kvoforma->Widget();
        const QPoint middle = client->rect().center();
        // The caption is emptied before each event, so each check proves that this particular
        // event, a move, a click or a repaint, put the text back.
        status->setCaption(QString());
        QTest::mouseMove(client, middle);
        // QTRY waits for the hover handling to be delivered.
        QTRY_COMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));
        status->setCaption(QString());
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));
        status->setCaption(QString());
        client->repaint();
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        // Neither the status line nor the separator line is the uncovered client area.
        status->setCaption(QStringLiteral("x"));
        // The move over Panel2 at (5, 1) is the separator line. The short wait lets any events
        // arrive before checking that "x" survived.
        QTest::mouseMove(status->Widget(), status->Widget()->rect().center());
        QTest::mouseMove(Kvoforma->Panel2->Widget(), QPoint(5, 1));
        QTest::qWait(20);
        QCOMPARE(status->Caption(), QStringLiteral("x"));

        // The panels keep their place when the window is resized.
        Kvoforma->Window()->resize(600, 400);
        // A widget flush with the bottom of the client has `bottom()` equal to height-1. QTRY
        // allows the layout time to follow the resize.
        QTRY_COMPARE(status->Widget()->geometry().bottom(), client->height() - 1);
        QCOMPARE(status->Width(), client->width());
        // Panel2 stays pinned to the top, as wide as the client.
        QCOMPARE(Kvoforma->Panel2->Top(), 0);
        QCOMPARE(Kvoforma->Panel2->Width(), client->width());
    }

    void statusLineShowsTheMenuHints() {
        writeFrames();
        startProgram();
        TPanel* status = Kvoforma->Statusbar;
        // The menu bar of the main form is driven directly, so that items can be highlighted
        // without running them.
        QMenuBar* bar = Kvoforma->Menu()->MenuBar();
        QStringList hints;
        // The hook keeps the program's own handler. It calls that handler first and records the
        // caption after every hint event.
        auto previous = Application->OnHint;
        Application->OnHint = [&](TObject* sender) {
            previous(sender);
            hints << status->Caption();
        };

        // Making Tests1 the bar's active action opens its menu, and the status line shows that
        // item's hint.
        bar->setActiveAction(Kvoforma->Tests1->Action());
        QMenu* tests = Kvoforma->Tests1->Action()->menu();
        QTRY_VERIFY(tests->isVisible());
        QCOMPARE(status->Caption(), QStringLiteral("Palaiz testu"));
        tests->setActiveAction(Kvoforma->Macibustili1->Action());
        QCOMPARE(status->Caption(), QStringLiteral("Test par macibu stiliem"));
        tests->setActiveAction(Kvoforma->Izeja1->Action());
        QCOMPARE(status->Caption(), QStringLiteral("Izeja"));
        tests->setActiveAction(Kvoforma->Izeja1->Action()); // the same text again: no event
        // The count is three: one hint each for Tests1, Macibustili1 and Izeja1. The repeated
        // Izeja1 adds none.
        QCOMPARE(hints.size(), 3);

        tests->hide();
        bar->setActiveAction(nullptr);
        // With the menu closed and nothing highlighted, the hint and the status line become empty.
        QTRY_COMPARE(status->Caption(), QString());
        QCOMPARE(hints.last(), QString());
        // Highlighting items runs none of them. No dialog is open and the program has not ended.
        QVERIFY(!visible(Krasudlg) && !Application->Terminated());
    }

    void shortcutsActFromAnotherWindow_data() {
        // Each row is a key pressed with Ctrl and the window it should open. An empty name means
        // the key ends the program.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << "macstili";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "Smadzenes";
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << "help1";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "";
    }

    void shortcutsActFromAnotherWindow() {
        QFETCH(int, key);
        QFETCH(QString, opens);
        writeFrames();
        startProgram();
        // The key goes to help2's text widget, so the shortcut must act while another window of
        // the program has the focus.
        choose(Kvoforma->Noteikumi1);
        activate(help2);
        QTest::keyClick(help2->noteik->Widget(), Qt::Key(key), Qt::ControlModifier);
        // For Ctrl+X there is no window to look up. Termination is the only effect.
        if (opens.isEmpty()) {
            QVERIFY(Application->Terminated());
            return;
        }
        TForm* form = nullptr;
        for (TForm* f : Application->Forms())
            if (f->Name() == opens) form = f;
        QVERIFY(form);
        // QTRY waits in case the window is shown through later events.
        QTRY_VERIFY(visible(form));
        QVERIFY(!Application->Terminated());
    }

    void menuShowsEachWindow() {
        // This test chooses four commands in a row and expects all four windows open together.
        writeFrames();
        startProgram();
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        choose(Kvoforma->Macibustili1);
        choose(Kvoforma->Saturs1);
        choose(Kvoforma->Noteikumi1);
        // The cast gives the braced list a single element type, because the form globals are of
        // different form classes.
        for (TForm* f : {(TForm*)Smadzenes, (TForm*)macstili, (TForm*)help1, (TForm*)help2})
            QVERIFY(visible(f));
        // The result, error, colour and about windows open only through their own commands, so all
        // four stay hidden.
        QVERIFY(!visible(Rez) && !visible(kluda) && !visible(Krasudlg) && !visible(Infopar));
        choose(Kvoforma->Izeja1);
        QVERIFY(Application->Terminated());
    }

    // --- learning-styles questionnaire ------------------------------------------------------------

    void learningStylesVerdict_data() {
        // The columns give how many of the 14 statements are answered with ra, rb and rc. The tie
        // rows show hearing beating seeing and doing, and seeing beating doing.
        QTest::addColumn<int>("hearing");
        QTest::addColumn<int>("seeing");
        QTest::addColumn<int>("doing");
        QTest::addColumn<QString>("verdict");
        const QString h = "Jus labak macieties dzirdot.", s = "Jus labak macieties redzot.",
                      d = "Jus labak macieties darot, pieskaroties, kustoties.";
        QTest::newRow("14,0,0") << 14 << 0 << 0 << h;
        QTest::newRow("3,6,5") << 3 << 6 << 5 << s;
        QTest::newRow("2,5,7") << 2 << 5 << 7 << d;
        QTest::newRow("7,0,7 tie") << 7 << 0 << 7 << h;
        QTest::newRow("7,7,0 tie") << 7 << 7 << 0 << h;
        QTest::newRow("2,6,6 tie") << 2 << 6 << 6 << s;
        QTest::newRow("4,4,6") << 4 << 4 << 6 << d;
        QTest::newRow("0,0,14") << 0 << 0 << 14 << d;
    }

    void learningStylesVerdict() {
        QFETCH(int, hearing);
        QFETCH(int, seeing);
        QFETCH(int, doing);
        QFETCH(QString, verdict);
        // The verdict function is first checked directly with byte-sized counts. The same counts
        // are then given through the window.
        QCOMPARE(RankedStyleVerdict(std::uint8_t(hearing), std::uint8_t(seeing), std::uint8_t(doing)),
                 verdict);

        writeFrames();
        startProgram();
        // An earlier text is planted in Rez, so the final comparison proves the run replaced it.
        Rez->rezult->setText(QStringLiteral("earlier verdict"));
        // Ctrl+M on the main window opens the questionnaire.
        QTest::keyClick(Kvoforma->Window(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(visible(macstili));
        // The answers run in order: the first `hearing` statements get ra, the next `seeing` get
        // rb, and the rest get rc. For 3,6,5 that is statements 1–3 ra, 4–9 rb and 10–14 rc.
        QList<TRadioButton*> answers;
        for (int i = 0; i < hearing; ++i)
            answers << macstili->ra;
        for (int i = 0; i < seeing; ++i)
            answers << macstili->rb;
        for (int i = 0; i < doing; ++i)
            answers << macstili->rc;
        for (int n = 1; n <= StatementCount; ++n) {
            QCOMPARE(macstili->jj->Caption(), stem(n));
            // The third ending follows its statement. For example, statement 2 shows text 20.
            QCOMPARE(macstili->rc->Caption(), stem(14 + 3 * n));
            // Every new statement starts with Ok disabled until an ending is checked.
            QVERIFY(!macstili->Ok->Enabled());
            answerStatement(answers[n - 1]);
        }
        QVERIFY(!visible(macstili));
        QVERIFY(visible(Rez));
        QCOMPARE(Rez->rezult->Text(), verdict);
        // Finishing the run resets the statement number to 1 and clears the tallies for all three
        // endings.
        QCOMPARE(StatementNo, std::uint8_t(1));
        QVERIFY(EndingTally[1] == 0 && EndingTally[2] == 0 && EndingTally[3] == 0);
        // The hidden window keeps statement 14 until the next showing puts statement 1 back.
        QCOMPARE(macstili->jj->Caption(), stem(14));
        // Choosing the command again while the window is hidden starts a fresh run: statement 1,
        // no mark, and Ok disabled.
        choose(Kvoforma->Macibustili1);
        QCOMPARE(macstili->jj->Caption(), stem(1));
        QVERIFY(!macstili->Ok->Enabled());
        QVERIFY(!macstili->ra->Checked() && !macstili->rb->Checked() && !macstili->rc->Checked());
    }

    void learningStylesRunsAreIndependent() {
        // This test makes two full runs in one program session. The second verdict shows that the
        // first run's tallies did not carry over.
        writeFrames();
        startProgram();
        const QList<std::pair<int, QString>> runs = {
            {0, "Jus labak macieties dzirdot."}, {2, "Jus labak macieties darot, pieskaroties, kustoties."}};
        for (const auto& run : runs) {
            choose(Kvoforma->Macibustili1);
            // The index picks the ending used for every statement: 0 gives ra, and 2 gives rc.
            TRadioButton* ending = QList<TRadioButton*>{macstili->ra, macstili->rb, macstili->rc}[run.first];
            for (int n = 1; n <= StatementCount; ++n)
                answerStatement(ending);
            QCOMPARE(Rez->rezult->Text(), run.second);
        }
    }

    void learningStylesCountsTheEndingCheckedLast() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        // The radio buttons exclude each other, so only the last ending checked before Ok counts.
        // Here rc goes into tally 3 and ra counts nothing.
        tick(macstili->ra);
        tick(macstili->rc);
        tick(macstili->rc); // already checked: nothing changes
        QVERIFY(!macstili->ra->Checked() && macstili->rc->Checked());
        press(macstili->Ok);
        QCOMPARE(EndingTally[1], std::uint8_t(0));
        QCOMPARE(EndingTally[3], std::uint8_t(1));
        // Each press of Ok moves on by one statement.
        QCOMPARE(StatementNo, std::uint8_t(2));
        QCOMPARE(macstili->jj->Caption(), stem(2));
        // Enter while Ok is disabled does nothing.
        QTest::keyClick(macstili->Window(), Qt::Key_Return);
        QCOMPARE(StatementNo, std::uint8_t(2));
        // Enter clicks Ok once an ending is checked.
        tick(macstili->rb);
        // Focus is put on the window, and Return then goes to ra, to show that Return reaches Ok
        // from an ending button.
        macstili->Window()->setFocus();
        QTest::keyClick(macstili->ra->Widget(), Qt::Key_Return);
        QCOMPARE(StatementNo, std::uint8_t(3));
        // That Return counted rb, the ending checked last, in tally 2.
        QCOMPARE(EndingTally[2], std::uint8_t(1));
    }

    void learningStylesAbandonedRun_data() {
        // The three ways to leave the questionnaire without finishing it.
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    // Five statements are answered with rb. Statement 6 then has ra checked but not confirmed when
    // the run is abandoned.
    void learningStylesAbandonedRun() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        for (int n = 1; n <= 5; ++n)
            answerStatement(macstili->rb);
        QCOMPARE(macstili->jj->Caption(), stem(6));
        tick(macstili->ra);
        choose(Kvoforma->Macibustili1); // open already: only to the front, the run goes on
        QCOMPARE(macstili->jj->Caption(), stem(6));
        QVERIFY(macstili->ra->Checked());

        if (how == "cancel") press(macstili->CancelBtn);
        if (how == "escape") QTest::keyClick(macstili->ra->Widget(), Qt::Key_Escape);
        if (how == "close") closeBox(macstili);
        // Abandoning the run shows no result and resets the statement number to 1, whichever way
        // it was left.
        QVERIFY(!visible(macstili));
        QVERIFY(!visible(Rez));
        QCOMPARE(StatementNo, std::uint8_t(1));

        // Reopening starts again from statement 1 with its first ending, text 15. All the tallies
        // are zero, including the five rb answers given before.
        choose(Kvoforma->Macibustili1);
        QCOMPARE(macstili->jj->Caption(), stem(1));
        QCOMPARE(macstili->ra->Caption(), stem(15));
        QVERIFY(EndingTally[1] == 0 && EndingTally[2] == 0 && EndingTally[3] == 0);
        if (how == "close") {
            // The close box leaves the mark and the button: confirming counts it for statement 1.
            QVERIFY(macstili->ra->Checked());
            QVERIFY(macstili->Ok->Enabled());
            press(macstili->Ok);
            QCOMPARE(EndingTally[1], std::uint8_t(1));
            QCOMPARE(macstili->jj->Caption(), stem(2));
        } else {
            // Cancel and Esc clear the mark and disable Ok for the next showing.
            QVERIFY(!macstili->ra->Checked() && !macstili->rb->Checked() && !macstili->rc->Checked());
            QVERIFY(!macstili->Ok->Enabled());
        }
    }

    // --- hemisphere questionnaire -----------------------------------------------------------------

    void hemisphereVerdict_data() {
        // Each row lists the statements ticked, from 1 to 8. More odd ticks than even gives
        // `right`, more even gives `left`, and equal counts, none included, give `both`.
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("verdict");
        const QString right = "Jums dominejosa ir laba smadzenu puslode.",
                      both = "Jums abas smadzenu puslodes ir lidzsvarotas.",
                      left = "Jums dominejosa ir kreisa smadzenu puslode.";
        QTest::newRow("none") << QList<int>{} << both;
        QTest::newRow("all eight") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << both;
        QTest::newRow("j1") << QList<int>{1} << right;
        QTest::newRow("j2") << QList<int>{2} << left;
        QTest::newRow("odd four and j2") << QList<int>{1, 3, 5, 7, 2} << right;
        QTest::newRow("j1 and j2") << QList<int>{1, 2} << both;
        QTest::newRow("even four and j7") << QList<int>{2, 4, 6, 8, 7} << left;
    }

    // Two rounds run in one session, to show that a finished evaluation leaves nothing behind for
    // the next.
    void hemisphereVerdict() {
        QFETCH(QList<int>, ticked);
        QFETCH(QString, verdict);
        writeFrames();
        startProgram();
        // Rez is already open with another verdict, so each round must replace its text in the
        // same window.
        Rez->rezult->setText(QStringLiteral("Jus labak macieties redzot."));
        Rez->Show();
        // Two evaluations in a row with the same ticks, by the button and by Enter.
        for (int round = 0; round < 2; ++round) {
            // Ctrl+S opens the statements. Each round starts with every box clear.
            QTest::keyClick(Kvoforma->Window(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(visible(Smadzenes));
            // Statements() holds the boxes in order, so the box for statement j is at index j-1.
            const auto boxes = Smadzenes->Statements();
            for (TCheckBox* box : boxes)
                QVERIFY(!box->Checked());
            for (int j : ticked)
                tick(boxes[std::size_t(j - 1)]);
            for (int j : ticked)
                QVERIFY(boxes[std::size_t(j - 1)]->Checked());
            // Round 0 confirms with the OK button; round 1 uses Return on the first box.
            if (round == 0)
                press(Smadzenes->OKbutton);
            else
                QTest::keyClick(boxes[0]->Widget(), Qt::Key_Return);
            QVERIFY(!visible(Smadzenes));
            // Evaluating clears every box, shows the verdict, and resets both counters to zero.
            for (TCheckBox* box : boxes)
                QVERIFY(!box->Checked());
            QVERIFY(visible(Rez));
            QCOMPARE(Rez->rezult->Text(), verdict);
            QCOMPARE(OddTally, std::uint8_t(0));
            QCOMPARE(EvenTally, std::uint8_t(0));
        }
    }

    void hemisphereAbandoned_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    // Statements 1 and 4 are ticked, then the run is abandoned in one of three ways.
    void hemisphereAbandoned() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        tick(Smadzenes->j1);
        tick(Smadzenes->j4);
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1); // open already: the marks stay
        QVERIFY(Smadzenes->j1->Checked() && Smadzenes->j4->Checked());
        if (how == "cancel") press(Smadzenes->CancelBtn);
        if (how == "escape") QTest::keyClick(Smadzenes->j1->Widget(), Qt::Key_Escape);
        if (how == "close") closeBox(Smadzenes);
        QVERIFY(!visible(Smadzenes));
        QVERIFY(!visible(Rez));
        // No verdict was ever written in this test, so the result text is still empty.
        QCOMPARE(Rez->rezult->Text(), QString());
        // Only the close box leaves the marks in place; Cancel and Esc clear them. Reopening from
        // the menu clears them in every case.
        QCOMPARE(Smadzenes->j1->Checked(), how == "close");
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        for (TCheckBox* box : Smadzenes->Statements())
            QVERIFY(!box->Checked());
    }

    // --- result window ----------------------------------------------------------------------------

    void resultWindowKeepsTheLastVerdict() {
        // A learning-styles run with rb throughout is followed by a hemisphere run with statement
        // 2 ticked.
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        for (int n = 1; n <= StatementCount; ++n)
            answerStatement(macstili->rb);
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jus labak macieties redzot."));
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        tick(Smadzenes->j2);
        press(Smadzenes->OKbutton);
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));
        // After the second verdict, the result window becomes the active window.
        QTRY_VERIFY(Rez->Active());
        // The visible top-level windows titled Rezultats are counted, to prove the second verdict
        // reused the one window.
        int resultWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Rezultats") ++resultWindows;
        QCOMPARE(resultWindows, 1);

        // Read-only: typing changes nothing.
        QLineEdit* edit = Rez->rezult->LineEdit();
        QVERIFY(edit->isReadOnly());
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));

        // OK hides the window but keeps the verdict text.
        press(Rez->OKBtn);
        QVERIFY(!visible(Rez));
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));
        Rez->Show();
        // Once the window is active again, Return closes it as OK does.
        activate(Rez);
        QTest::keyClick(Rez->Window(), Qt::Key_Return);
        QVERIFY(!visible(Rez));
    }

    // --- colour dialog ----------------------------------------------------------------------------

    void colourGridCells_data() {
        // The table holds the grid's 16 cells in order. For example, cell 9 is clRed, cell 12 is
        // clBlue and cell 14 is clAqua.
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("colour");
        const TColor colours[] = {clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
                                  clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
        // addRow formats the row names from "cell 0" to "cell 15".
        for (int i = 0; i < 16; ++i)
            QTest::addRow("cell %d", i) << i << int(colours[i]);
    }

    void colourGridCells() {
        QFETCH(int, cell);
        QFETCH(int, colour);
        writeFrames();
        startProgram();
        // The dialog opens with cell 0 as the foreground, and the grid width is the designed 100
        // after Scaled.
        choose(Kvoforma->Tekstakrasa1);
        TColorGrid* grid = Krasudlg->Palete;
        QCOMPARE(grid->ForegroundIndex(), 0);
        QCOMPARE(grid->Width(), grid->Scaled(100));
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(cell).center());
        QCOMPARE(grid->ForegroundIndex(), cell);
        QCOMPARE(grid->ForegroundColor(), TColor(colour));
        // The cell shows its colour.
        const QImage shot = grid->Widget()->grab().toImage();
        // The sample is taken 4 pixels in from the cell's corner, inside the cell's edge.
        QCOMPARE(shot.pixelColor(grid->CellRect(cell).topLeft() + QPoint(4, 4)), ColorToQColor(colour));
        // The "FG" marker is drawn on the chosen cell only.
        auto marked = [&](int index) {
            // Shrinking the cell by 3 pixels at the top and left and 4 at the bottom and right
            // leaves its interior. Any pixel there that differs from the plain cell colour means
            // the marker was drawn.
            const QRect inside = grid->CellRect(index).adjusted(3, 3, -4, -4);
            const QColor plain = ColorToQColor(TColorGrid::ColorOf(index));
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (shot.pixelColor(x, y) != plain) return true;
            return false;
        };
        QVERIFY(marked(cell));
        // The next cell wraps around, so for cell 15 the check is that cell 0 is unmarked.
        QVERIFY(!marked((cell + 1) % 16));
    }

    void colourGridMouse() {
        writeFrames();
        startProgram();
        // The background command opens the same grid, with background choice and tab stop both
        // switched off.
        choose(Kvoforma->Fonakrasa1);
        activate(Krasudlg);
        TColorGrid* grid = Krasudlg->Palete;
        QWidget* w = grid->Widget();
        QVERIFY(!grid->BackgroundEnabled());
        QVERIFY(!grid->TabStop());
        // The focus is put on OK first. Clicks on the grid must not take it away.
        Krasudlg->OKBtn->SetFocus();
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, grid->CellRect(9).center());
        QTest::mouseClick(w, Qt::MiddleButton, Qt::NoModifier, grid->CellRect(10).center());
        // Right and middle clicks choose nothing; cell 0 stays the foreground.
        QCOMPARE(grid->ForegroundIndex(), 0);
        // Dragging with the left button held chooses the cell under the mouse.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1).center());
        QCOMPARE(grid->ForegroundIndex(), 1);
        // The event is built by hand so that the move carries the held left button in its button
        // state.
        QMouseEvent move(QEvent::MouseMove, QPointF(grid->CellRect(6).center()),
                         QPointF(w->mapToGlobal(grid->CellRect(6).center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QCOMPARE(grid->ForegroundIndex(), 6);
        // The release at cell 6 ends the drag and leaves that cell chosen.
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
        // After a second Tab, the focus has left Cancel but has still not gone to the grid.
        QVERIFY(!grid->Focused());
    }

    void colourDialogBackgroundMode() {
        writeFrames();
        startProgram();
        // The background command sets the dialog's caption and puts the colour mode at 1.
        choose(Kvoforma->Fonakrasa1);
        QCOMPARE(Krasudlg->Caption(), QStringLiteral("Fona krasa"));
        QCOMPARE(BackgroundMode, std::uint8_t(1));
        TColorGrid* grid = Krasudlg->Palete;
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(9).center());
        const QColor buttonFace = Rez->OKBtn->Widget()->palette().color(QPalette::Button);
        press(Krasudlg->OKBtn);

        QVERIFY(!visible(Krasudlg));
        // Confirming in background mode applies the colour and returns the mode to 0.
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        // Cell 9 is clRed, so every listed window and control takes red as its colour.
        const QList<TControl*> recoloured = {Kvoforma, Smadzenes, macstili, Rez, Rez->rezult, Krasudlg, help1,
                                             help2, help2->noteik, help1->Memo1,
                                             // these take their window's colour
                                             macstili->jj, macstili->ra, macstili->rb, macstili->rc,
                                             Smadzenes->j1, Smadzenes->j8};
        for (TControl* c : recoloured)
            QCOMPARE(c->Color(), clRed);
        // The read-only line edit shows the new colour as its base palette colour too.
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
        // The grid is shared by both commands, so cell 9 is still chosen when the text command
        // opens it.
        QCOMPARE(grid->ForegroundIndex(), 9);
    }

    void colourDialogTextMode() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        // Choosing the text command while the background dialog is open reuses that window and
        // sets the mode to 0.
        choose(Kvoforma->Tekstakrasa1); // the open dialog turns into the text dialog
        QVERIFY(visible(Krasudlg));
        QCOMPARE(Krasudlg->Caption(), QStringLiteral("Teksta krasa"));
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        TColorGrid* grid = Krasudlg->Palete;
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(12).center());
        QTest::keyClick(Krasudlg->Window(), Qt::Key_Return); // Enter: the default button
        QVERIFY(!visible(Krasudlg));
        QCOMPARE(BackgroundMode, std::uint8_t(0));
        // Cell 12 is clBlue, and it becomes the font colour of the help texts, the result, the
        // statement and the endings.
        const QList<TControl*> recoloured = {help1->Memo1, help2->noteik, Rez->rezult, macstili->jj,
                                             macstili->ra, macstili->rb,  macstili->rc};
        for (TControl* c : recoloured)
            QCOMPARE(c->Font()->Color(), clBlue);
        for (TCheckBox* box : Smadzenes->Statements())
            QCOMPARE(box->Font()->Color(), clBlue);
        // The check box takes the colour into its palette's text colour, which is what is drawn on
        // screen.
        QCOMPARE(Smadzenes->j3->CheckBox()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // Text mode changes no background, no button caption, no status line text.
        QCOMPARE(Kvoforma->Color(), clWindow);
        QCOMPARE(Rez->rezult->Color(), clBtnFace);
        QCOMPARE(Smadzenes->OKbutton->Font()->Color(), clBlack);
        QCOMPARE(Kvoforma->Statusbar->Font()->Color(), clBlack);
        QCOMPARE(kluda->err->Font()->Color(), clBlack);
        QCOMPARE(Infopar->ProductName->Font()->Color(), clBlack);
    }

    void colourDialogOkAtOnceAppliesBlack() {
        writeFrames();
        startProgram();
        // OK is pressed without any cell chosen, so the cell 0 colour, clBlack, is applied.
        choose(Kvoforma->Fonakrasa1);
        press(Krasudlg->OKBtn);
        QCOMPARE(Kvoforma->Color(), clBlack);
        QCOMPARE(help1->Memo1->Color(), clBlack);
    }

    void colourDialogCancelled_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    // Cell 14 is chosen, then the dialog is left without confirming.
    void colourDialogCancelled() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->Fonakrasa1);
        activate(Krasudlg);
        TColorGrid* grid = Krasudlg->Palete;
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(14).center());
        if (how == "cancel") press(Krasudlg->CancelBtn);
        if (how == "escape") QTest::keyClick(Krasudlg->Window(), Qt::Key_Escape);
        if (how == "close") closeBox(Krasudlg);
        QVERIFY(!visible(Krasudlg));
        // Unlike OK, leaving this way keeps the mode at 1, and no window or text changes colour.
        QCOMPARE(BackgroundMode, std::uint8_t(1));
        QCOMPARE(Kvoforma->Color(), clWindow);
        QCOMPARE(Rez->rezult->Color(), clBtnFace);
        QCOMPARE(help1->Memo1->Font()->Color(), clBlack);
        choose(Kvoforma->Fonakrasa1);
        // The chosen cell survives the cancel and is shown on the next opening.
        QCOMPARE(grid->ForegroundIndex(), 14);
    }

    // --- contents and rules windows ---------------------------------------------------------------

    void helpWindowsShowTheirTexts() {
        writeFrames();
        startProgram();
        // Ctrl+F1 opens the contents window.
        QTest::keyClick(Kvoforma->Window(), Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(visible(help1));
        QCOMPARE(help1->Caption(), QStringLiteral("Saturs"));
        const QStringList contents = help1->Memo1->Lines();
        // The contents have seven lines, with the fifth one empty. The memo does not wrap lines.
        QCOMPARE(contents.size(), 7);
        QCOMPARE(contents[0],
                 QStringLiteral("  Tests par kreisas/labas smadzenu puslodes dominanci palidzes"));
        QCOMPARE(contents[2],
                 QStringLiteral(" atcerieties, ka sis ir tikai uzmetums, lai noskaidrotu dominanci. "));
        QCOMPARE(contents[4], QString());
        QCOMPARE(contents[6], QStringLiteral(" jums ir vispiemerotakais."));
        QCOMPARE(help1->Memo1->Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);

        choose(Kvoforma->Noteikumi1);
        QCOMPARE(help2->Caption(), QStringLiteral("Noteikumi"));
        const QStringList rules = help2->noteik->Lines();
        // The rules have five lines and wrap at the widget's width, unlike the contents.
        QCOMPARE(rules.size(), 5);
        QCOMPARE(rules[1], QStringLiteral(" apgalvojums, ja tas jus raksturo. "));
        QCOMPARE(rules[4], QStringLiteral(" nobeigumiem."));
        QCOMPARE(help2->noteik->Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        // Read-only: typing changes nothing.
        activate(help2);
        // The focus is put on the rules text and letters are typed, to show that they change
        // nothing.
        help2->noteik->SetFocus();
        QTest::keyClicks(help2->noteik->Widget(), "xyz");
        QCOMPARE(help2->noteik->Lines(), rules);

        // OK hides the contents, the close box hides the rules, and reopening shows the same
        // contents.
        press(help1->OKbutton);
        QVERIFY(!visible(help1));
        closeBox(help2);
        QVERIFY(!visible(help2));
        choose(Kvoforma->Saturs1);
        QCOMPARE(help1->Memo1->Lines(), contents);
    }

    // --- about window and animation ---------------------------------------------------------------

    void animationRunsThroughTheFrames() {
        writeFrames();
        startProgram();
        // The frames are 1 to FrameCount pixels wide, so 80 can only be the picture shown before
        // any frame loads.
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 80); // the built-in picture until the first frame
        ModalAnswerer unexpected;                         // a frame that fails to load would open a box
        // Three OK answers are queued, so that a failed load would be recorded instead of blocking
        // the test. `seen` must stay empty.
        for (int i = 0; i < 3; ++i)
            unexpected.pushClick("OK");
        QList<int> shown;
        // FrameCount+2 ticks show frames 1 to FrameCount and then wrap to 1 and 2, leaving FrameNo
        // at 2.
        for (int tick = 0; tick < FrameCount + 2; ++tick) {
            // With the timer off, the tick handler is called directly, one frame per call.
            FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
            shown << Infopar->Ikona->Picture()->Width();
        }
        QList<int> expected;
        for (int n = 1; n <= FrameCount; ++n)
            expected << n;
        expected << 1 << 2;
        QCOMPARE(unexpected.seen(), QStringList());
        QCOMPARE(shown, expected);
        QCOMPARE(FrameNo, std::uint8_t(2));
        QVERIFY(!visible(Infopar)); // the animation runs while the window is hidden
    }

    void animationTimerTicks() {
        // Here the real timer runs.
        writeFrames();
        startProgram();
        Infopar->Timer1->setEnabled(true);
        // Up to 2 s is allowed for two frames to show. The width then matches FrameNo, the number
        // of the frame last shown.
        QTRY_VERIFY_WITH_TIMEOUT(FrameNo >= 2, 2000);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), int(FrameNo));
    }

    void aboutCommandShowsFrameOne() {
        writeFrames();
        startProgram();
        // Five ticks show frames 1 to 5.
        for (int tick = 0; tick < 5; ++tick)
            FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        choose(Kvoforma->Par1);
        QVERIFY(visible(Infopar));
        // The about command shows frame 1 without moving the counter. FrameNo stays 5, and the
        // next tick shows frame 6.
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 1);
        QCOMPARE(FrameNo, std::uint8_t(5));
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 6);
        activate(Infopar);
        // Return closes the about window without ending the program. Each later opening shows
        // frame 1 again.
        QTest::keyClick(Infopar->Window(), Qt::Key_Return);
        QVERIFY(!visible(Infopar));
        QVERIFY(!Application->Terminated());
        choose(Kvoforma->Par1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 1);
        // The OK button and the close box hide it too.
        press(Infopar->OKbutton);
        QVERIFY(!visible(Infopar));
        Infopar->Show();
        closeBox(Infopar);
        QVERIFY(!visible(Infopar));
        QVERIFY(!Application->Terminated());
    }

    void aboutCommandWithoutFrameOne() {
        writeFrames();
        startProgram();
        // Two ticks leave frame 2 showing. Frame 1 is then removed before the about command.
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QVERIFY(QFile::remove(FrameFileName(1)));
        ModalAnswerer answerer;
        answerer.pushClick("OK");
        choose(Kvoforma->Par1);
        // The failed load of frame 1 opens one box. The window opens anyway, still showing frame
        // 2.
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY(visible(Infopar));
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 2);
    }

    void animationSurvivesABadFrame_data() {
        // Each row gives a frame and how it goes bad: written over with non-image bytes, removed,
        // or replaced by a named pipe.
        QTest::addColumn<int>("bad");
        QTest::addColumn<QString>("how");
        QTest::newRow("a6 damaged") << 6 << "damaged";
        QTest::newRow("a6 removed") << 6 << "removed";
        QTest::newRow("a38 damaged") << 38 << "damaged";
        // It passes the start-up check as a file that exists; loading it must not wait for a writer.
        QTest::newRow("a5 a FIFO from the start") << 5 << "fifo";
    }

    void animationSurvivesABadFrame() {
        QFETCH(int, bad);
        QFETCH(QString, how);
        writeFrames();
        // The pipe replaces the frame before start-up, so the start-up check finds a file there.
        if (how == "fifo") {
            QVERIFY(QFile::remove(FrameFileName(bad)));
            // mkfifo returns 0 on success. The pipe can only be read and written by the owner.
            QCOMPARE(::mkfifo(qPrintable(FrameFileName(bad)), 0600), 0);
        }
        startProgram();
        // Removing or damaging a frame only after start-up lets the start-up check pass.
        if (how == "removed") {
            QVERIFY(QFile::remove(FrameFileName(bad)));
        } else if (how == "damaged") {
            // Opening the file for writing empties it first. What remains is a short "BM" text
            // that is not a bitmap.
            QFile file(FrameFileName(bad));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("BM this is no bitmap");
        }
        // For example, with bad 6, five ticks leave frame 5 showing.
        for (int n = 1; n < bad; ++n)
            FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad - 1);

        ModalAnswerer answerer;
        answerer.pushClick("OK");
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(answerer.seen().size(), 1);
        // The recorded entry starts with the application's title and a bar.
        QVERIFY(answerer.seen().first().startsWith(Application->Title() + "|"));
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad - 1); // the frame before stays
        // The counter still moves on to the bad frame, so the next tick shows the frame after it.
        // With bad 6 that is 7.
        QCOMPARE(FrameNo, std::uint8_t(bad % FrameCount));
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad % FrameCount + 1);
        QVERIFY(!Application->Terminated());
    }

    void animationWaitsForItsErrorBox() {
        writeFrames();
        // Every frame is removed after start-up, so each tick of the real timer fails.
        startProgram();
        for (int n = 1; n <= FrameCount; ++n)
            QVERIFY(QFile::remove(FrameFileName(n)));
        Infopar->Timer1->setEnabled(true);
        // The first failure opens a box; the timer waits for it, so no box opens on top of it.
        QStringList open;
        int frameWhileOpen = -1;
        // After 700 ms the open message boxes are listed and FrameNo is read. The open box is then
        // answered with its OK button.
        QTimer::singleShot(700, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QMessageBox*>(w)) open << w->windowTitle();
            frameWhileOpen = FrameNo;
            if (QWidget* box = QApplication::activeModalWidget()) findButton(box, "OK")->click();
        });
        // QTRY waits up to 3 s for the single shot to run and find a box.
        QTRY_VERIFY_WITH_TIMEOUT(!open.isEmpty(), 3000);
        QCOMPARE(open.size(), 1);
        // The counter is still at 1 while the first box waits.
        QCOMPARE(frameWhileOpen, 1);
        // Once it is answered the ticks go on, and the next failure opens the next box.
        ModalAnswerer answerer;
        // The next box is answered automatically, and the ticks move the counter past 1.
        answerer.pushClick("OK");
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, 3000);
        QTRY_VERIFY(FrameNo >= 2);
        // The timer is stopped, and one more answer is queued with a short wait, so a box that was
        // already due is answered before cleanup.
        Infopar->Timer1->setEnabled(false);
        answerer.pushClick("OK");
        QTest::qWait(50);
    }

    void errorWindowShowsAgain() {
        writeFrames();
        startProgram();
        // The error window is shown twice with different captions. Each showing is handled by its
        // own pushed handler.
        ModalAnswerer answerer;
        QStringList shown;
        bool focusOnOk = true, shortcutActed = false;
        for (int i = 0; i < 2; ++i)
            answerer.push([&](QWidget* modal) {
                shown << kluda->err->Caption();
                focusOnOk = focusOnOk && modal->focusWidget() == kluda->OKButton->Widget();
                // The menu's shortcuts do not act while a modal window shadows the main window.
                QTest::keyClick(modal, Qt::Key_M, Qt::ControlModifier);
                shortcutActed = shortcutActed || visible(macstili);
                QTest::keyClick(modal, Qt::Key_Return);
            });
        kluda->err->setCaption(QStringLiteral("Fails \"a1.bmp\" nav atrasts!"));
        kluda->ShowModal();
        QTest::qWait(30); // lets the answerer see the window closed before it opens again
        kluda->err->setCaption(QStringLiteral("Fails \"a2.bmp\" nav atrasts!"));
        kluda->ShowModal();
        QCOMPARE(shown, QStringList({"Fails \"a1.bmp\" nav atrasts!", "Fails \"a2.bmp\" nav atrasts!"}));
        QVERIFY(focusOnOk);
        QVERIFY(!shortcutActed);
        QVERIFY(!visible(kluda));
        QVERIFY(!Application->Terminated());
        // The error window's picture keeps its designed size after two showings.
        QCOMPARE(kluda->Image1->Picture()->Width(), 39);
        QCOMPARE(kluda->Image1->Picture()->Height(), 42);
    }
};

// QTEST_MAIN creates the QApplication and runs the test slots. The moc include at the end is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(SelfassessTest)
#include "test_selfassess.moc"
