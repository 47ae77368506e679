// selfassess driven as a user drives it, around its main window: start-up and the check of its frame
// files, the windows as designed, the status line, the menu and its shortcuts, the contents and rules
// windows and the error window. The questionnaires, the colour dialog and the about window with its
// animation have suites of their own.
#include "SelfassessFixture.h"

using namespace satest;

class SelfassessTest : public Suite {
    Q_OBJECT

private slots:
    // --- start-up -------------------------------------------------------------------------------

    void startupRunsTheMainWindowUntilCtrlX() {
        writeFrames();
        QStringList forms;
        bool shown = false, active = false, animating = false;
        QString status;
        // The start-up block makes no separate initialisation step.
        bool initialized = false;
        InitProc = [&] { initialized = true; };
        QTimer::singleShot(0, [&] { // from the message loop
            // Recorded here and checked once the loop has ended, so that a failure cannot leave it running.
            active = waitFor([] { return Kvoforma && Kvoforma->Active(); });
            for (TForm* f : Application->Forms())
                forms << f->Name();
            shown = visible(Kvoforma);
            status = Kvoforma->Statusbar->Caption();
            animating = Infopar->Timer1->Enabled() && Infopar->Timer1->Interval() == 200;
            QTest::keyClick(Kvoforma->Window(), Qt::Key_X, Qt::ControlModifier);
            if (!Application->Terminated()) Application->Terminate();
        });
        QCOMPARE(RunStartupBlock(&SelfassessStartup), 0);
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
        QTest::newRow("a5 and a20 missing") << QList<int>{5, 20} << QList<int>{} << "click"
                                            << "Fails \"a5.bmp\" nav atrasts!"
                                            << "Fails \"a20.bmp\" nav atrasts!";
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
        writeFrames(missing);
        for (int n : directories)
            QVERIFY(QDir().mkdir(FrameFileName(n)));

        ModalAnswerer answerer;
        QStringList messages;
        bool timerStopped = false, mainHidden = false, isErrorWindow = false;
        answerer.push([&](QWidget* modal) {
            isErrorWindow = modal == kluda->Window();
            messages << kluda->err->Caption();
            timerStopped = !Infopar->Timer1->Enabled();
            mainHidden = !visible(Kvoforma);
            if (answer == "click") findButton(modal, "Labi")->click();
            if (answer == "enter") QTest::keyClick(modal, Qt::Key_Return);
            if (answer == "close") modal->close();
        });
        new TApplication;
        SelfassessStartup(); // Run returns at once: the program is ending
        QVERIFY(isErrorWindow);
        QCOMPARE(messages, QStringList{shown});
        QCOMPARE(answerer.seen().size(), 1); // a later error window does not wait
        QCOMPARE(kluda->err->Caption(), last);
        QVERIFY(timerStopped);
        QVERIFY(mainHidden);
        QVERIFY(Application->Terminated());
        QVERIFY(!visible(Kvoforma));
        QVERIFY(!visible(kluda));
        QVERIFY(!Infopar->Timer1->Enabled());
    }

    // The windows as designed: caption, design resolution, client size and place.
    void windowsAsDesigned_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place"); // (-1, -1): centred on the screen
        const QPoint centred(-1, -1);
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
        QCOMPARE(f->BorderStyle(), form == "Kvoforma" ? bsSizeable : bsDialog);
        QCOMPARE(f->Color(), clWindow);
        f->Show();
        QCOMPARE(QSize(f->ClientWidth(), f->ClientHeight()),
                 QSize(f->Scaled(client.width()), f->Scaled(client.height())));
        if (place != QPoint(-1, -1))
            QCOMPARE(f->Window()->pos(), place);
        else
            QCOMPARE(f->Position(), poScreenCenter);
    }

    // --- main window: status line, menu, shortcuts ------------------------------------------------

    void statusLineFollowsTheWindowsEvents() {
        writeFrames();
        startProgram();
        TPanel* status = Kvoforma->Statusbar;
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        // A screen reader reads the status line as the user sees it.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(status->Widget());
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Gatavs darbam"));

        choose(Kvoforma->Noteikumi1); // another window of the program takes the focus
        QTRY_VERIFY(help2->Active());
        QCOMPARE(status->Caption(), QStringLiteral(" "));
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral(" "));
        activate(Kvoforma);
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        QWidget* client = Kvoforma->Widget();
        const QPoint middle = client->rect().center();
        status->setCaption(QString());
        QTest::mouseMove(client, middle);
        QTRY_COMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));
        status->setCaption(QString());
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));
        status->setCaption(QString());
        client->repaint();
        QCOMPARE(status->Caption(), QStringLiteral("Gatavs darbam"));

        // Neither the status line nor the separator line is the uncovered client area.
        status->setCaption(QStringLiteral("x"));
        QTest::mouseMove(status->Widget(), status->Widget()->rect().center());
        QTest::mouseMove(Kvoforma->Panel2->Widget(), QPoint(5, 1));
        QVERIFY(settle());
        QCOMPARE(status->Caption(), QStringLiteral("x"));

        // The panels keep their place when the window is resized.
        Kvoforma->Window()->resize(600, 400);
        QTRY_COMPARE(status->Widget()->geometry().bottom(), client->height() - 1);
        QCOMPARE(status->Width(), client->width());
        QCOMPARE(Kvoforma->Panel2->Top(), 0);
        QCOMPARE(Kvoforma->Panel2->Width(), client->width());
    }

    void statusLineShowsTheMenuHints() {
        writeFrames();
        startProgram();
        TPanel* status = Kvoforma->Statusbar;
        QMenuBar* bar = Kvoforma->Menu()->MenuBar();
        QStringList hints;
        auto previous = Application->OnHint;
        Application->OnHint = [&](TObject* sender) {
            previous(sender);
            hints << status->Caption();
        };

        bar->setActiveAction(Kvoforma->Tests1->Action());
        QMenu* tests = Kvoforma->Tests1->Action()->menu();
        QTRY_VERIFY(tests->isVisible());
        QCOMPARE(status->Caption(), QStringLiteral("Palaiz testu"));
        tests->setActiveAction(Kvoforma->Macibustili1->Action());
        QCOMPARE(status->Caption(), QStringLiteral("Test par macibu stiliem"));
        tests->setActiveAction(Kvoforma->Izeja1->Action());
        QCOMPARE(status->Caption(), QStringLiteral("Izeja"));
        tests->setActiveAction(Kvoforma->Izeja1->Action()); // the same text again: no event
        QCOMPARE(hints.size(), 3);

        tests->hide();
        bar->setActiveAction(nullptr);
        QTRY_COMPARE(status->Caption(), QString());
        QCOMPARE(hints.last(), QString());
        QVERIFY(!visible(Krasudlg) && !Application->Terminated());
    }

    void shortcutsActFromAnotherWindow_data() {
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
        choose(Kvoforma->Noteikumi1);
        activate(help2);
        QTest::keyClick(help2->noteik->Widget(), Qt::Key(key), Qt::ControlModifier);
        if (opens.isEmpty()) {
            QVERIFY(Application->Terminated());
            return;
        }
        TForm* form = nullptr;
        for (TForm* f : Application->Forms())
            if (f->Name() == opens) form = f;
        QVERIFY(form);
        QTRY_VERIFY(visible(form));
        QVERIFY(!Application->Terminated());
    }

    void menuShowsEachWindow() {
        writeFrames();
        startProgram();
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        choose(Kvoforma->Macibustili1);
        choose(Kvoforma->Saturs1);
        choose(Kvoforma->Noteikumi1);
        for (TForm* f : {(TForm*)Smadzenes, (TForm*)macstili, (TForm*)help1, (TForm*)help2})
            QVERIFY(visible(f));
        QVERIFY(!visible(Rez) && !visible(kluda) && !visible(Krasudlg) && !visible(Infopar));
        choose(Kvoforma->Izeja1);
        QVERIFY(Application->Terminated());
    }

    // --- contents and rules windows ---------------------------------------------------------------

    void helpWindowsShowTheirTexts() {
        writeFrames();
        startProgram();
        QTest::keyClick(Kvoforma->Window(), Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(visible(help1));
        QCOMPARE(help1->Caption(), QStringLiteral("Saturs"));
        const QStringList contents = help1->Memo1->Lines();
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
        QCOMPARE(rules.size(), 5);
        QCOMPARE(rules[1], QStringLiteral(" apgalvojums, ja tas jus raksturo. "));
        QCOMPARE(rules[4], QStringLiteral(" nobeigumiem."));
        QCOMPARE(help2->noteik->Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        // Read-only: typing changes nothing.
        activate(help2);
        help2->noteik->SetFocus();
        QTest::keyClicks(help2->noteik->Widget(), "xyz");
        QCOMPARE(help2->noteik->Lines(), rules);

        press(help1->OKbutton);
        QVERIFY(!visible(help1));
        closeBox(help2);
        QVERIFY(!visible(help2));
        choose(Kvoforma->Saturs1);
        QCOMPARE(help1->Memo1->Lines(), contents);
    }

    // --- error window ---------------------------------------------------------------------------

    void errorWindowShowsAgain() {
        writeFrames();
        startProgram();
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
        kluda->err->setCaption(QStringLiteral("Fails \"a2.bmp\" nav atrasts!"));
        kluda->ShowModal();
        QCOMPARE(shown, QStringList({"Fails \"a1.bmp\" nav atrasts!", "Fails \"a2.bmp\" nav atrasts!"}));
        QVERIFY(focusOnOk);
        QVERIFY(!shortcutActed);
        QVERIFY(!visible(kluda));
        QVERIFY(!Application->Terminated());
        QCOMPARE(kluda->Image1->Picture()->Width(), 39);
        QCOMPARE(kluda->Image1->Picture()->Height(), 42);
    }
};

QTEST_MAIN(SelfassessTest)
#include "test_selfassess.moc"
