#include "ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace varnock::ui {

namespace {

QRect g_testArea;
QMargins g_testFrame;

QRect availableArea()
{
    if (!g_testArea.isNull())
        return g_testArea;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window system draws round a window, as seen on a window it
// shows already. Before the first window is shown nothing tells it; the guess
// is ample, so that a window that fits only just still shows its title bar.
QMargins frameMargins(const QWidget* window)
{
    if (!g_testArea.isNull())
        return g_testFrame;
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown == window || !shown->isVisible() || !shown->windowHandle())
            continue;
        const Qt::WindowType type = shown->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            return shown->windowHandle()->frameMargins();
    }
    return QMargins(8, 40, 8, 8);
}

// Inside the area, frame and all; where both edges cannot be, the title
// bar's wins.
QRect keptInside(QRect r, QMargins frame, QRect area)
{
    if (r.right() + frame.right() > area.right())
        r.moveRight(area.right() - frame.right());
    if (r.bottom() + frame.bottom() > area.bottom())
        r.moveBottom(area.bottom() - frame.bottom());
    if (r.left() - frame.left() < area.left())
        r.moveLeft(area.left() + frame.left());
    if (r.top() - frame.top() < area.top())
        r.moveTop(area.top() + frame.top());
    return r;
}

void fit(QWidget* window)
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const ScreenPlace place = placeOnScreen(window->size(), frameMargins(window), area, bar);
    if (place.client.size() != window->size())
        window->setFixedSize(place.client.size());
    // Once the window exists, a position is its client area's.
    window->setGeometry(place.client);
}

class FirstShowFit : public QObject {
public:
    explicit FirstShowFit(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window exists but is not yet mapped: it is mapped where it is put.
        if (watched == parent() && event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            fit(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

ScreenPlace placeOnScreen(QSize client, QMargins frame, QRect area, int scrollBarBreadth)
{
    ScreenPlace place;
    QSize size = client;
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    if (room.width() > 0 && room.height() > 0) {
        bool vertical = client.height() > room.height();
        bool horizontal = client.width() > room.width();
        // A scroll bar takes its breadth from the other direction.
        if (vertical && !horizontal)
            horizontal = client.width() + scrollBarBreadth > room.width();
        if (horizontal && !vertical)
            vertical = client.height() + scrollBarBreadth > room.height();
        size =
            QSize(horizontal ? room.width() : client.width() + (vertical ? scrollBarBreadth : 0),
                  vertical ? room.height() : client.height() + (horizontal ? scrollBarBreadth : 0));
        place.scrollsVertically = vertical;
        place.scrollsHorizontally = horizontal;
    }
    QRect r(QPoint(), size);
    r.moveTopLeft(area.center() - r.center());
    place.client = keptInside(r, frame, area);
    return place;
}

void refit(QWidget* window, QSize content)
{
    const QRect area = availableArea();
    if (!window->isVisible() || area.isEmpty()) {
        window->setFixedSize(content);
        return;
    }
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QMargins frame = frameMargins(window);
    const QSize size = placeOnScreen(content, frame, area, bar).client.size();
    window->setFixedSize(size);
    window->setGeometry(keptInside(QRect(window->geometry().topLeft(), size), frame, area));
}

QScrollArea* makeScroller(QWidget* content)
{
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(content);
    scroller->resize(content->size());
    return scroller;
}

void bringIntoView(QWidget* control)
{
    for (QWidget* outer = control->parentWidget(); outer; outer = outer->parentWidget())
        if (auto* scroller = qobject_cast<QScrollArea*>(outer)) {
            scroller->ensureWidgetVisible(control);
            return;
        }
}

void fitOnFirstShow(QWidget* window) { new FirstShowFit(window); }

void setScreenForTesting(const QRect& area, const QMargins& frame)
{
    g_testArea = area;
    g_testFrame = frame;
}

} // namespace varnock::ui
