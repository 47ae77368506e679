// Driving the question bank editor as a user does: clicks on cells and buttons, typing, keys; and
// what the user sees of it (cells, the buttons' states) and what is on disk.
#pragma once

#include "QuizFixture.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

inline QTableView* view() {
    return fDati->dbgJautajumi->View();
}
inline QAbstractItemModel* model() {
    return fDati->dbgJautajumi->Model();
}
inline QString cell(int row, int column) {
    return model()->index(row, column).data().toString();
}

inline void clickCell(int row, int column) {
    const QRect r = view()->visualRect(model()->index(row, column));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, r.center());
}
// Where the keyboard goes: the focused widget of the editor's window.
inline QWidget* keyboard() {
    QWidget* w = QApplication::focusWidget();
    return w && w->window() == fDati->Window() ? w : view();
}
// Types text as a user would (the first key opens the cell's editor).
inline void type(const QString& text) {
    for (QChar c : text) {
        const int code = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(keyboard(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(keyboard(), &release);
    }
}
inline void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(keyboard(), k, mods);
}
inline void click(TControl* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
}
// Brings the editor's window back to the front once a message box has gone, so that keys reach it.
inline bool activateEditor() {
    fDati->Window()->activateWindow();
    return waitFor([] { return fDati->Window()->isActiveWindow(); });
}

// The buttons' enabled states: Pievienot, Dzēst, Beigt, Apstip, Atcelt.
inline QString buttons() {
    QString s;
    for (TControl* b : {static_cast<TControl*>(fDati->BtnPievienot), static_cast<TControl*>(fDati->BtnDzest),
                        static_cast<TControl*>(fDati->BtnBeigt), static_cast<TControl*>(fDati->BtnApstip),
                        static_cast<TControl*>(fDati->BtnAtcelt)})
        s += (b->Enabled() && b->Widget()->isEnabled()) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
inline const QString kBrowse = QStringLiteral("11100");
inline const QString kEditing = QStringLiteral("00111");

// The bank on disk, read by a fresh open once the program has ended: JAUTAJUMS of every record.
inline QStringList questionsOnDisk() {
    auto table = db::DbfTable::Open(QStringLiteral("jautajumi.dbf"));
    QStringList list;
    for (int i = 0; i < table->LiveCount(); ++i)
        list.append(table->Value(i, 1).toString());
    return list;
}

class Editor {
public:
    Editor() {
        fJautajumi->Jautjumi1->Action()->trigger();
        QVERIFY(waitFor([] { return fDati->Active(); }));
    }

private:
    QuizProgram program_;
};
