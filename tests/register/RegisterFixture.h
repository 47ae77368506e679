// Shared fixture of the register suites: the six windows as the start-up block creates them, and a
// way to drive a modal dialog from inside its own message loop.
#pragma once

#include "Application.h"
#include "Form.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "register.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace regtest {

// Creates the application object and the six forms through the program's own creation and shows the
// main window, as Run would; stop() frees them all.
inline void start() {
    new TApplication;
    CreateRegisterForms();
    Application->MainForm()->Show();
    waitFor([] { return FormGalva->Window()->isActiveWindow(); });
}

inline void stop() {
    delete Application;
    FormGalva = nullptr;
    FormPar = nullptr;
    FormUK = nullptr;
    FormUI = nullptr;
    FormRK = nullptr;
    FormPS = nullptr;
}

// Runs fn from the event loop, after the current step has returned: for a step that opens a window
// of its own (a click that asks a question), which the answerer can only answer from the loop.
inline void post(const std::function<void()>& fn) {
    QTimer::singleShot(0, qApp, fn);
}

// A key as the user types it: to an open drop-down or menu, else to the widget that has the focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    waitFor([] { return QApplication::focusWidget() != nullptr; });
    QWidget* w = QApplication::activePopupWidget();
    if (w && w->focusWidget()) w = w->focusWidget();
    if (!w) w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (w) QTest::keyClick(w, k, modifiers);
}

// Types text into the widget that has the focus, one character (code point) at a time; characters
// outside ASCII arrive as the text of a key event, as an input method delivers them.
inline void type(const QString& text) {
    waitFor([] { return QApplication::focusWidget() != nullptr; });
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QString unit(c);
        if (c.isHighSurrogate() && i + 1 < text.size()) unit += text[++i];
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, unit, Qt::NoModifier);
    }
}

// The name of the control that has the focus ("" when none).
inline QString focusName() {
    TControl* c = TControl::FromWidget(QApplication::focusWidget());
    return c ? c->Name() : QString();
}

// Chooses the menu item as the user would and answers the windows that open, one answer each, in
// order. A window still open 5 seconds later is closed and the run counts as failed. Returns the
// "caption|text" of every window answered; `complete` tells whether every answer was used in time.
struct MenuRun {
    QStringList seen;
    bool complete = false;
};

inline MenuRun choose(TMenuItem* item, const QList<ModalAnswerer::Answer>& answers = {}) {
    ModalAnswerer answerer;
    for (const auto& a : answers)
        answerer.push(a);
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setInterval(5000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        watchdog.setInterval(200);
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    watchdog.start();
    item->Action()->trigger();
    return {answerer.seen(), !timedOut && answerer.pending() == 0};
}

// The caption and text of the question of the cancel buttons.
inline QString question() {
    return QStringLiteral("Confirm|Ir veiktas izmaiņas. Saglabāt izmaiņas ?");
}

} // namespace regtest
