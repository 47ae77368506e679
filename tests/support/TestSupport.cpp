#include "TestSupport.h"

#include "Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

ModalAnswerer::ModalAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
}

ModalAnswerer::~ModalAnswerer() {
    timer_.stop();
    if (last_) last_->removeEventFilter(this);
}

void ModalAnswerer::push(Answer answer) {
    answers_.enqueue(std::move(answer));
}

void ModalAnswerer::pushClick(const QString& buttonText) {
    push([buttonText](QWidget* modal) {
        if (QAbstractButton* b = findButton(modal, buttonText))
            b->click();
        else
            qWarning("ModalAnswerer: no button '%s' in '%s'", qPrintable(buttonText),
                     qPrintable(describeModal(modal)));
    });
}

void ModalAnswerer::pushClose() {
    push([](QWidget* modal) { modal->close(); });
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        last_ = nullptr;
        return;
    }
    // Answer as a user would: once the window has come to the front and taken the focus (on a loaded
    // machine activation lags the showing).
    if (modal == last_ || answers_.isEmpty() || !modal->isActiveWindow()) return;
    // The same window shown modally again is a new showing: forget it as soon as it hides.
    if (last_) last_->removeEventFilter(this);
    last_ = modal;
    modal->installEventFilter(this);
    seen_.append(describeModal(modal));
    Answer answer = answers_.dequeue();
    answer(modal);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == last_) {
        last_->removeEventFilter(this);
        last_ = nullptr;
    }
    return false;
}

QString describeModal(QWidget* modal) {
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
    return modal->windowTitle() + QLatin1Char('|') + text;
}

QAbstractButton* findButton(QWidget* window, const QString& text) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text().remove(QLatin1Char('&')) == QString(text).remove(QLatin1Char('&')) && b->isVisible())
            return b;
    return nullptr;
}

bool waitFor(const std::function<bool()>& pred, int timeoutMs) {
    return QTest::qWaitFor(pred, timeoutMs);
}

bool settle() {
    // Zero-delay timers run in the order they were started: once this one has run, so have the others.
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    // A modal window that opens meanwhile runs its loop inside this one: it is closed, so that the
    // wait ends and the caller sees it.
    QWidget* const before = QApplication::activeModalWidget();
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before) return;
        opened = true;
        modal->close();
    });
    closer.start();
    if (!QTest::qWaitFor([&done] { return done; }, 60000)) qFatal("settle: the event loop does not run");
    return !opened;
}

void passTicks(int intervalMs, int ticks) {
    int seen = 0;
    QTimer timer;
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++seen; });
    timer.start();
    if (!QTest::qWaitFor([&] { return seen >= ticks; }, 60000)) qFatal("passTicks: the timer does not tick");
}

ScratchDir::ScratchDir() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

ScratchDir::~ScratchDir() {
    QDir::setCurrent(previous_);
}

void initTestPlatform() {
    static bool done = false;
    if (done) return;
    done = true;
    InitPlatform(*qApp);
}
