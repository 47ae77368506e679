#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The window's frame as Qt knows it now; an empty one while it is not known. While the window manager
// frames the window Qt may report passing nonsense (negative margins): that is not the frame yet.
QMargins frameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const bool known = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return known ? frame : QMargins();
}

// Places the window's inside so that the frame around it is centred. The inside is placed, not the
// frame's corner: Qt turns a frame position into an inside position with what it last knew of the
// frame, which need not be the frame just read.
void centre(QWidget* window, const QMargins& frame) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    const QPoint inside(area.x() + (area.width() - width) / 2 + frame.left(),
                        area.y() + (area.height() - height) / 2 + frame.top());
    window->setGeometry(QRect(inside, window->size()));
}

// Watches a centred window while it is shown and centres it again whenever its frame becomes known
// or changes; moving the window changes no frame, so the user's place stays.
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
        // The inside of a window stays where it is when the window manager frames it: the frame is
        // known by the time the framed window is moved, painted or activated.
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate: {
            const QMargins frame = frameMargins(window_);
            // A maximised or minimised window has the frame of that state: no place to centre in.
            if (!frame.isNull() && frame != frame_ && window_->windowState() == Qt::WindowNoState) {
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
