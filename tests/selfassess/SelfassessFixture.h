// The selfassess suites' shared fixture: frame files written into a scratch folder, the units' state
// as the program starts with it, the program started through its own creation of its windows, and the
// user's gestures on its controls.
#pragma once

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

#include <memory>

namespace satest {

// Frame n is n pixels wide, so the picture shown tells which frame was loaded last.
inline void writeFrame(int n) {
    QImage image(n, 7, QImage::Format_RGB32);
    image.fill(QColor(n * 6, 100, 200));
    QVERIFY(image.save(FrameFileName(n), "BMP"));
}

inline void writeFrames(const QList<int>& skip = {}) {
    for (int n = 1; n <= FrameCount; ++n)
        if (!skip.contains(n)) writeFrame(n);
}

inline void resetUnitState() {
    BackgroundMode = 0;
    FrameNo = 0;
    StatementNo = 1;
    EndingTally = {0, 0, 0, 0};
    OddTally = EvenTally = 0;
}

inline void clearFormVariables() {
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

inline void choose(TMenuItem* item) {
    item->Action()->trigger();
}

inline bool visible(TForm* form) {
    return form->Window()->isVisible();
}

inline void clickWidget(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, Qt::NoModifier, QPoint(6, w->height() / 2));
}

// A user's click on a check box or radio button (on its indicator).
inline void tick(TControl* c) {
    clickWidget(c->Widget());
}

inline void press(TControl* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
}

inline void activate(TForm* form) {
    form->BringToFront();
    QVERIFY(QTest::qWaitForWindowActive(form->Window()));
    QTRY_VERIFY(form->Active());
}

inline void closeBox(TForm* form) {
    form->Window()->close();
}

inline QString stem(int n) {
    return QString::fromUtf8(StatementTexts[std::size_t(n)]);
}

// The start-up block up to its message loop, then the loop's first showing of the main window. The
// animation's ticks are fired one by one where a test needs them.
inline void startProgram() {
    new TApplication;
    CreateSelfassessForms();
    QVERIFY(!Application->Terminated());
    Infopar->Timer1->setEnabled(false);
    Application->MainForm()->Show();
    activate(Kvoforma);
}

// The base of the selfassess suites: each test begins with a scratch folder as the current directory
// and the units' state of a fresh start, and ends with the program and its windows freed.
class Suite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    void init() {
        scratch_ = std::make_unique<ScratchDir>();
        resetUnitState();
    }
    void cleanup() {
        delete Application;
        clearFormVariables();
        scratch_.reset();
    }

private:
    std::unique_ptr<ScratchDir> scratch_;
};

} // namespace satest
