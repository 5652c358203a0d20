#pragma once
// Windows fit the screen. Where the screen has room, a window keeps the fixed
// size of its layout and opens with its client area centred on the screen's
// available area. Where it has not, the window opens wholly inside that area,
// title bar and borders included, as tall or as wide as the area allows, and
// its content (always its full fixed size) scrolls.
#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace varnock::ui {

// The client rectangle of a window on the screen, and the ways its content
// scrolls.
struct ScreenPlace {
    QRect client;
    bool scrollsVertically = false;
    bool scrollsHorizontally = false;
};

// Where a window of the given client size goes in an available area, with
// the frame the window system draws round it and scroll bars of the given
// breadth: centred, and moved and shrunk only as far as the area needs.
ScreenPlace placeOnScreen(QSize client, QMargins frame, QRect area, int scrollBarBreadth);

// A frameless scroll area holding a content of fixed size, which it shows
// whole when it is given the content's size. It takes no focus itself and
// brings the focused control into view.
QScrollArea* makeScroller(QWidget* content);

// Scrolls the scroll area that holds a control, if any, so that it shows.
void bringIntoView(QWidget* control);

// On the window's first showing, places it by placeOnScreen, shrinking it
// when its scroll area (a direct child, or the central widget) must scroll.
void fitOnFirstShow(QWidget* window);

// A window whose content changed size: before its first showing, the
// content's size; once shown, as placeOnScreen sizes it, staying where it
// stands as far as the available area allows.
void refit(QWidget* window, QSize content);

// The screen's available area and the window frame as the window system
// reports them; tests may set both (a null area restores the real ones).
void setScreenForTesting(const QRect& area, const QMargins& frame);

} // namespace varnock::ui
