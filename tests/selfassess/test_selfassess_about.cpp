// selfassess's about window and its animation: the frames in their cycle, the timer, the about command
// and frames that fail to load.
#include "SelfassessFixture.h"

using namespace satest;

class SelfassessAboutTest : public Suite {
    Q_OBJECT

private slots:
    // --- about window and animation ---------------------------------------------------------------

    void animationRunsThroughTheFrames() {
        writeFrames();
        startProgram();
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 80); // the built-in picture until the first frame
        ModalAnswerer unexpected;                         // a frame that fails to load would open a box
        for (int i = 0; i < 3; ++i)
            unexpected.pushClick("OK");
        QList<int> shown;
        for (int tick = 0; tick < FrameCount + 2; ++tick) {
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
        writeFrames();
        startProgram();
        Infopar->Timer1->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(FrameNo >= 2, 2000);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), int(FrameNo));
    }

    void aboutCommandShowsFrameOne() {
        writeFrames();
        startProgram();
        for (int tick = 0; tick < 5; ++tick)
            FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        choose(Kvoforma->Par1);
        QVERIFY(visible(Infopar));
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 1);
        QCOMPARE(FrameNo, std::uint8_t(5));
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 6);
        activate(Infopar);
        QTest::keyClick(Infopar->Window(), Qt::Key_Return);
        QVERIFY(!visible(Infopar));
        QVERIFY(!Application->Terminated());
        choose(Kvoforma->Par1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 1);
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
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QVERIFY(QFile::remove(FrameFileName(1)));
        ModalAnswerer answerer;
        answerer.pushClick("OK");
        choose(Kvoforma->Par1);
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY(visible(Infopar));
        QCOMPARE(Infopar->Ikona->Picture()->Width(), 2);
    }

    void animationSurvivesABadFrame_data() {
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
        if (how == "fifo") {
            QVERIFY(QFile::remove(FrameFileName(bad)));
            QCOMPARE(::mkfifo(qPrintable(FrameFileName(bad)), 0600), 0);
        }
        startProgram();
        if (how == "removed") {
            QVERIFY(QFile::remove(FrameFileName(bad)));
        } else if (how == "damaged") {
            QFile file(FrameFileName(bad));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("BM this is no bitmap");
        }
        for (int n = 1; n < bad; ++n)
            FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad - 1);

        ModalAnswerer answerer;
        answerer.pushClick("OK");
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY(answerer.seen().first().startsWith(Application->Title() + "|"));
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad - 1); // the frame before stays
        QCOMPARE(FrameNo, std::uint8_t(bad % FrameCount));
        FireEvent(Infopar->Timer1->OnTimer, Infopar->Timer1);
        QCOMPARE(Infopar->Ikona->Picture()->Width(), bad % FrameCount + 1);
        QVERIFY(!Application->Terminated());
    }

    void animationWaitsForItsErrorBox() {
        writeFrames();
        startProgram();
        for (int n = 1; n <= FrameCount; ++n)
            QVERIFY(QFile::remove(FrameFileName(n)));
        // The first failure opens a box; the timer waits for it, so no box opens on top of it and the
        // animation stays on its frame.
        ModalAnswerer answerer;
        int boxesOpen = -1, frameWhileOpen = -1;
        answerer.push([&](QWidget* box) {
            passTicks(Infopar->Timer1->Interval(), 3);
            boxesOpen = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QMessageBox*>(w)) ++boxesOpen;
            frameWhileOpen = FrameNo;
            findButton(box, "OK")->click();
        });
        // Once it is answered the ticks go on, and the next failure opens the next box.
        answerer.push([&](QWidget* box) {
            Infopar->Timer1->setEnabled(false);
            findButton(box, "OK")->click();
        });
        Infopar->Timer1->setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 2, 20000);
        QCOMPARE(boxesOpen, 1);
        QCOMPARE(frameWhileOpen, 1);
        QCOMPARE(FrameNo, std::uint8_t(2));
    }
};

QTEST_MAIN(SelfassessAboutTest)
#include "test_selfassess_about.moc"
