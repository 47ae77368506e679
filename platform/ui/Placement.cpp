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

// Watches a centred window while it is shown and centres it again whenever its frame becomes known
// or changes; moving the window changes no frame, so the user's place stays. While the window manager
// frames the window Qt may report passing nonsense (negative margins): that is not the frame yet.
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
        // Framing moves the inside of a window placed by its frame's corner; one placed by its inside
        // (a window shown before it is centred) stays put, and is first painted or activated framed.
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate: {
            const QMargins frame = frameMargins(window_);
            const bool known =
                frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
            // A maximised or minimised window has the frame of that state: no place to centre in.
            if (known && frame != frame_ && window_->windowState() == Qt::WindowNoState) {
                frame_ = frame; // first: centring moves the window, which comes back here
                centre(window_, frame);
            }
            break;
        }
        case QEvent::Hide:
            window_->removeEventFilter(this);
            setObjectName(QString()); // the next showing starts a watch of its own
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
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
