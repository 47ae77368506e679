#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void centre(QWidget* window, const QMargins& frame) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    window->move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
}

// Watches a centred window until its frame is known, then centres it again and goes. Hiding the
// window ends the watch too; the next showing centres afresh.
class CentringWatch : public QObject {
public:
    CentringWatch(QWidget* window, const QMargins& frame) : QObject(window), window_(window), frame_(frame) {
        setObjectName(name());
        window->installEventFilter(this);
    }
    static QString name() { return QStringLiteral("vidrelCentringWatch"); }
    void setFrame(const QMargins& frame) { frame_ = frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (const QMargins frame = frameMargins(window_); frame != frame_) {
                centre(window_, frame);
                finish();
            }
            break;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void finish() {
        window_->removeEventFilter(this);
        setObjectName(QString()); // a new centring starts a new watch
        deleteLater();
    }

    QWidget* window_;
    QMargins frame_;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    const QMargins frame = frameMargins(window);
    centre(window, frame);
    auto* watch = window->findChild<CentringWatch*>(CentringWatch::name(), Qt::FindDirectChildrenOnly);
    if (watch)
        watch->setFrame(frame);
    else
        new CentringWatch(window, frame);
}
