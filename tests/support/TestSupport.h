// Helpers for driving the programs' windows from Qt Test: answering modal windows and message boxes
// as a user would, finding buttons by their text, and a scratch working directory.
#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QApplication;

// Answers the modal windows that open while a test runs, in order, one answer each, each once it has
// come to the front and taken the focus (it polls for them from the event loop). Every modal
// window seen is recorded with its caption and text ("caption|text").
class ModalAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget* modal)>;
    ModalAnswerer();
    ~ModalAnswerer() override;

    void push(Answer answer);
    // Answers that click the button with this text (ignoring '&'), or close the window (close box).
    void pushClick(const QString& buttonText);
    void pushClose();
    int pending() const { return answers_.size(); }
    QStringList seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();
    QQueue<Answer> answers_;
    QStringList seen_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// The caption and text of a modal window: "caption|text" (the text of a QMessageBox).
QString describeModal(QWidget* modal);
// The button of a window whose text, without '&', is text; nullptr if none.
QAbstractButton* findButton(QWidget* window, const QString& text);
// Processes events until pred() holds or timeoutMs passes; returns pred().
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 10000);

// Processes events until everything deferred so far has run: the posted events and the zero-delay
// timers through which the library acts once the current handler has returned (a deferred check, an
// error reported after a paint). Returns false when a modal window opened meanwhile; it is closed.
[[nodiscard]] bool settle();

// Processes events for as long as a timer of intervalMs ticks `ticks` times: time enough for a timer of
// that interval, running already, to have ticked at least ticks - 1 times. For showing that a timer does
// not tick, without a fixed wait.
void passTicks(int intervalMs, int ticks);

// Makes the process's current directory a fresh temporary one for the life of the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Sets up the platform (style, fonts) once per test process; call in initTestCase.
void initTestPlatform();
