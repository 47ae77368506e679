// The aboutbox program run in-process through its start-up block: the check of the frame files, the
// animation in its window, its error boxes and the ways of ending the program.
#include "Application.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "aboutbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <sys/stat.h>

namespace {
#include "pictures/Ikona.xpm"

// Fixture frames are small solid images whose colour tells their number.
QImage fixtureFrame(int n) {
    // Red is n times 5, with green 100 and blue 200, so frame 38 gives red 190, and every number
    // up to 51 stays within one byte.
    QImage image(8, 10, QImage::Format_RGB32);
    image.fill(qRgb(n * 5, 100, 200));
    return image;
}

// The number of the fixture frame a picture shows, 0 for anything else.
int frameShown(const QImage& image) {
    // Reverses fixtureFrame from the top-left pixel: red 190 with green 100 and blue 200 gives 38.
    // A picture of another size, such as the 80 by 100 built-in one, gives 0.
    if (image.isNull() || image.size() != QSize(8, 10)) return 0;
    const QRgb p = image.pixel(0, 0);
    return (qGreen(p) == 100 && qBlue(p) == 200) ? qRed(p) / 5 : 0;
}

// Saves each listed frame as a BMP under the name FrameFileName gives it.
void writeFrames(const QList<int>& numbers) {
    for (int n : numbers)
        QVERIFY(fixtureFrame(n).save(FrameFileName(n), "BMP"));
}

QList<int> allFrames() {
    QList<int> all;
    for (int n = 1; n <= FrameCount; ++n)
        all.append(n);
    return all;
}

// The executable's name without its extensions, which the tests expect as the title of every
// message box.
QString programTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Records the top-level windows that are shown, by class name.
class ShownWindows : public QObject {
public:
    // Installed on the application object, so it sees events for every object; the destructor
    // removes it before the object goes away.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList classes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) classes.append(QString::fromLatin1(w->metaObject()->className()));
        }
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

// Counts the message boxes open at the same time.
class OpenBoxes : public QObject {
public:
    OpenBoxes() { qApp->installEventFilter(this); }
    ~OpenBoxes() override { qApp->removeEventFilter(this); }
    int open = 0;
    int most = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only message boxes are counted. most keeps the peak, so two boxes shown before either
        // hides leave it at 2.
        if (!qobject_cast<QMessageBox*>(watched)) return false;
        if (event->type() == QEvent::Show) most = std::max(most, ++open);
        if (event->type() == QEvent::Hide) --open;
        return false;
    }
};

struct RunResult {
    int exitCode = -1;
    bool endedByItself = true; // false: the guard had to end a program that did not end
};

// Runs the program's start-up block. whileShown runs once, inside the program's message loop, as soon
// as the about window is showing and no message box is open.
RunResult runAboutbox(const std::function<void()>& whileShown = {}) {
    RunResult result;
    bool called = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Waits until the start-up block has made Application and Infopar, the about window is
        // visible and no modal box is up, so whileShown never runs during a start-up error box.
        if (called || !Application || !Infopar || !Infopar->Window()->isVisible() ||
            QApplication::activeModalWidget())
            return;
        // Set before whileShown runs, because waitFor inside it processes events; the poll then
        // fires again and would otherwise call whileShown a second time.
        called = true;
        if (whileShown) whileShown();
    });
    QTimer guard;
    guard.setSingleShot(true);
    // After 15 seconds the guard ends the loop itself, so a hung program fails the endedByItself
    // check instead of blocking the test run.
    guard.setInterval(15000);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        result.endedByItself = false;
        if (Application) Application->Terminate();
    });
    poll.start();
    guard.start();
    // Blocks in the program's message loop, and both timers fire inside it.
    result.exitCode = RunStartupBlock(&AboutboxStartup);
    // Cleared so that the next run's poll cannot see the previous run's window before the new one
    // exists.
    Infopar = nullptr;
    return result;
}

// Follows every picture the image control takes on, as frame numbers (0: not a fixture frame).
void recordFrames(QList<int>* frames) {
    TPicture* picture = Infopar->Ikona->Picture();
    // Keeps any handler already installed and calls it first, so that handler still runs on each
    // change.
    auto previous = picture->OnChange;
    picture->OnChange = [picture, previous, frames] {
        if (previous) previous();
        frames->append(frameShown(picture->Image()));
    };
}

void clickOk() {
    QTest::mouseClick(Infopar->OKbutton->Widget(), Qt::LeftButton);
}

} // namespace

class AboutboxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    // FrameNo is global and outlives each run, so every test starts from 0 unless it sets another
    // start count.
    void init() { FrameNo = 0; }

    void missingFrameEndsProgramUnshown_data();
    void missingFrameEndsProgramUnshown();
    void opensCentredWithBuiltInPicture();
    void framesFollowInCycle_data();
    void framesFollowInCycle();
    void closingEndsProgram_data();
    void closingEndsProgram();
    void unloadableFrameReportedAnimationGoesOn_data();
    void unloadableFrameReportedAnimationGoesOn();
    void oneErrorBoxAtATime();
};

void AboutboxTest::missingFrameEndsProgramUnshown_data() {
    QTest::addColumn<QList<int>>("absent");
    QTest::addColumn<bool>("directoryInstead");
    QTest::addColumn<QString>("named");
    // These rows show that the message names the lowest missing number, and that a directory under
    // a frame name counts as missing.
    QTest::newRow("no frames at all") << allFrames() << false << "a1.bmp";
    QTest::newRow("a5 and a20 missing") << QList<int>{5, 20} << false << "a5.bmp";
    QTest::newRow("only the last missing") << QList<int>{38} << false << "a38.bmp";
    QTest::newRow("a directory named a9.bmp") << QList<int>{9} << true << "a9.bmp";
}

void AboutboxTest::missingFrameEndsProgramUnshown() {
    QFETCH(QList<int>, absent);
    QFETCH(bool, directoryInstead);
    QFETCH(QString, named);
    ScratchDir dir;
    QList<int> present = allFrames();
    for (int n : absent)
        present.removeAll(n);
    writeFrames(present);
    if (directoryInstead)
        for (int n : absent)
            QVERIFY(QDir().mkdir(FrameFileName(n)));

    // Answers the one expected box, first noting whether the animation timer is already stopped
    // and whether the box is plain, with no icon and a single OK button.
    ModalAnswerer answerer;
    bool timerStopped = false;
    bool plainBox = false;
    answerer.push([&](QWidget* modal) {
        timerStopped = Infopar && !Infopar->Timer1->Enabled();
        auto* box = qobject_cast<QMessageBox*>(modal);
        plainBox = box && box->icon() == QMessageBox::NoIcon && box->buttons().size() == 1 &&
                   box->buttons().first()->text() == QLatin1String("OK");
        if (QAbstractButton* ok = findButton(modal, QStringLiteral("OK"))) ok->click();
    });
    ShownWindows shown;
    bool windowShown = false;
    const RunResult run = runAboutbox([&] {
        windowShown = true;
        // If the window is ever shown, closing it at once ends the run instead of leaving it to
        // the guard.
        Infopar->Close();
    });

    QVERIFY(run.endedByItself);
    QCOMPARE(run.exitCode, 0);
    // Each seen entry is the box title and the box text joined by a bar.
    QCOMPARE(answerer.seen(), QStringList{programTitle() + "|Fails \"" + named + "\" nav atrasts!"});
    QVERIFY(timerStopped);
    QVERIFY(plainBox);
    QVERIFY(!windowShown);
    // Only the message box was ever shown; the about window never appeared.
    QCOMPARE(shown.classes, QStringList{"QMessageBox"});
}

void AboutboxTest::opensCentredWithBuiltInPicture() {
    ScratchDir dir;
    writeFrames(allFrames());
    ModalAnswerer answerer;
    QString caption;
    QSize clientSize;
    // Starts far from zero, so the centring check fails if whileShown never ran.
    QPoint offCentre(999, 999);
    bool builtInFirst = false, stretched = false;
    QList<int> frames;
    const RunResult run = runAboutbox([&] {
        caption = Infopar->Window()->windowTitle();
        clientSize = QSize(Infopar->ClientWidth(), Infopar->ClientHeight());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        offCentre = Infopar->Window()->frameGeometry().center() - area.center();
        // Both images are converted to RGB32, so a mere difference in format does not fail the
        // comparison.
        const QImage builtIn = QImage(Ikona_xpm).convertToFormat(QImage::Format_RGB32);
        builtInFirst = Infopar->Ikona->Picture()->Image().convertToFormat(QImage::Format_RGB32) == builtIn &&
                       builtIn.size() == QSize(80, 100);
        stretched =
            Infopar->Ikona->Stretch() && Infopar->Ikona->Width() == 73 && Infopar->Ikona->Height() == 89;
        recordFrames(&frames);
        // Waits for the first animation frame, which must be a1.bmp, before closing.
        waitFor([&] { return !frames.isEmpty(); });
        clickOk();
    });

    QVERIFY(run.endedByItself);
    QCOMPARE(answerer.seen(), QStringList{});
    QCOMPARE(caption, QStringLiteral("Par"));
    QCOMPARE(clientSize, QSize(319, 226));
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, "the window is not centred on the screen");
    QVERIFY(builtInFirst);
    QVERIFY(stretched);
    QCOMPARE(frames.value(0), 1);
}

void AboutboxTest::framesFollowInCycle_data() {
    QTest::addColumn<int>("startCount");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("from the start") << 0 << QList<int>{1, 2, 3};
    // A start count of 36 gives 37 and 38, then wraps to 1; a start count of 8 checks the step
    // from a9.bmp to a10.bmp.
    QTest::newRow("past the last frame") << 36 << QList<int>{37, 38, 1, 2};
    QTest::newRow("one digit to two") << 8 << QList<int>{9, 10, 11};
}

void AboutboxTest::framesFollowInCycle() {
    QFETCH(int, startCount);
    QFETCH(QList<int>, expected);
    ScratchDir dir;
    writeFrames(allFrames());
    // Set before the run, so the first tick shows startCount plus 1.
    FrameNo = std::uint8_t(startCount);
    QList<int> frames;
    const RunResult run = runAboutbox([&] {
        recordFrames(&frames);
        waitFor([&] { return frames.size() >= expected.size(); }, 5000);
        clickOk();
    });
    QVERIFY(run.endedByItself);
    QCOMPARE(frames.mid(0, expected.size()), expected);
}

void AboutboxTest::closingEndsProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("close box") << "close";
}

void AboutboxTest::closingEndsProgram() {
    QFETCH(QString, how);
    ScratchDir dir;
    writeFrames(allFrames());
    ModalAnswerer answerer;
    const RunResult run = runAboutbox([&] {
        if (how == "ok") {
            clickOk();
        } else if (how == "enter") {
            QWidget* target = Infopar->Window()->focusWidget();
            // Enter goes to the focused control, or to the window if nothing has focus.
            QTest::keyClick(target ? target : Infopar->Window(), Qt::Key_Return);
        } else {
            Infopar->Window()->close();
        }
    });
    QVERIFY(run.endedByItself);
    // Every way out must end with exit code 0 and no message box.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(answerer.seen(), QStringList{});
}

void AboutboxTest::unloadableFrameReportedAnimationGoesOn_data() {
    QTest::addColumn<int>("startCount");
    QTest::addColumn<int>("broken");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("expected");
    // A frame removed or damaged after the start-up check is skipped. Broken 3 gives 1, 2, 4, 5,
    // and broken 38 from a start count of 36 gives 37, then 1, 2.
    QTest::newRow("removed while open") << 0 << 3 << "removed"
                                        << "a3.bmp" << QList<int>{1, 2, 4, 5};
    QTest::newRow("damaged") << 0 << 3 << "damaged"
                             << "Bitmap image is not valid." << QList<int>{1, 2, 4, 5};
    QTest::newRow("last frame damaged") << 36 << 38 << "damaged"
                                        << "Bitmap image is not valid." << QList<int>{37, 1, 2};
    // A FIFO exists as a file, as for selfassess: the start-up check passes it, and loading it fails
    // at once instead of waiting for a writer.
    QTest::newRow("a FIFO from the start") << 0 << 3 << "fifo"
                                           << "a3.bmp" << QList<int>{1, 2, 4, 5};
}

void AboutboxTest::unloadableFrameReportedAnimationGoesOn() {
    QFETCH(int, startCount);
    QFETCH(int, broken);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QList<int>, expected);
    ScratchDir dir;
    writeFrames(allFrames());
    FrameNo = std::uint8_t(startCount);
    if (fault == "fifo") {
        // Replaced before the run, unlike the other two faults, which are made only once the
        // window is up.
        QVERIFY(QFile::remove(FrameFileName(broken)));
        QCOMPARE(::mkfifo(qPrintable(FrameFileName(broken)), 0600), 0);
    }

    ModalAnswerer answerer;
    int shownDuringBox = -1;
    bool pausedWhileOpen = false;
    answerer.push([&](QWidget* modal) {
        // The frame on show when the box opens; for broken 3 it must be 2.
        shownDuringBox = frameShown(Infopar->Ikona->Picture()->Image());
        // Ticks keep arriving while the box waits for the user.
        passTicks(Infopar->Timer1->Interval(), 3);
        // The box is still modal and the frame is unchanged after three timer intervals, so the
        // animation waits while the box is open.
        pausedWhileOpen = QApplication::activeModalWidget() == modal &&
                          frameShown(Infopar->Ikona->Picture()->Image()) == shownDuringBox;
        if (QAbstractButton* ok = findButton(modal, QStringLiteral("OK"))) ok->click();
    });
    QList<int> frames;
    const RunResult run = runAboutbox([&] {
        if (fault == "removed") {
            QVERIFY(QFile::remove(FrameFileName(broken)));
        } else if (fault == "damaged") {
            QFile file(FrameFileName(broken));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Overwrites the frame with bytes that start like a BMP but are not one; the expected
            // message reports this as an invalid bitmap.
            file.write("BM this is no bitmap");
        }
        recordFrames(&frames);
        waitFor([&] { return frames.size() >= expected.size(); }, 5000);
        clickOk();
    });

    QVERIFY(run.endedByItself);
    // One fault gives exactly one box, titled with the program name.
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY2(answerer.seen().first().startsWith(programTitle() + "|"), qPrintable(answerer.seen().first()));
    QVERIFY2(answerer.seen().first().contains(message), qPrintable(answerer.seen().first()));
    QCOMPARE(shownDuringBox, broken - 1);
    QVERIFY(pausedWhileOpen);
    QCOMPARE(frames.mid(0, expected.size()), expected);
}

// Every frame from a3.bmp on disappears: each failing frame gets a box of its own, one after the other,
// never one on top of another; once the files are back the animation carries on.
void AboutboxTest::oneErrorBoxAtATime() {
    ScratchDir dir;
    writeFrames(allFrames());
    ModalAnswerer answerer;
    OpenBoxes boxes;
    // Two answers are queued, and each captures its own box number. The second rewrites all frames
    // before answering, so the animation can go on.
    for (int box = 0; box < 2; ++box) {
        answerer.push([&, box](QWidget* modal) {
            passTicks(Infopar->Timer1->Interval(), 3);
            if (box == 1) writeFrames(allFrames());
            if (QAbstractButton* ok = findButton(modal, QStringLiteral("OK"))) ok->click();
        });
    }
    QList<int> frames;
    const RunResult run = runAboutbox([&] {
        // Removed only after the window shows, so the start-up check has already passed.
        for (int n = 3; n <= FrameCount; ++n)
            QVERIFY(QFile::remove(FrameFileName(n)));
        recordFrames(&frames);
        waitFor([&] { return frames.contains(5); }, 8000);
        clickOk();
    });

    QVERIFY(run.endedByItself);
    QCOMPARE(answerer.seen().size(), 2);
    QVERIFY2(answerer.seen().at(0).contains("a3.bmp"), qPrintable(answerer.seen().at(0)));
    QVERIFY2(answerer.seen().at(1).contains("a4.bmp"), qPrintable(answerer.seen().at(1)));
    // most stays at 1 because the second box opened only after the first closed.
    QCOMPARE(boxes.most, 1);
    // Trace: frames 1 and 2 show; a3 fails with the first box; a4 fails with the second box, which
    // restores the files; so 5 is the next frame shown.
    QCOMPARE(frames.mid(0, 3), (QList<int>{1, 2, 5}));
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot as a
// test.
QTEST_MAIN(AboutboxTest)
#include "aboutbox_test.moc"
