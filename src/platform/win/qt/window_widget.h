// The widget of a window: a client area that its owner paints, and the window's own scroll bars
// along the right and bottom edges, each shown only while its range is not empty. The owner sees
// the client area in device pixels: its size, its repaints and its painting, whatever the
// device-pixel ratio of the screen that the window is on.
#pragma once

#include <QWidget>

#include "platform/win/types.h"

class QScrollBar;

class WindowWidget final : public QWidget {
    Q_OBJECT

public:
    // What the window's owner does with its events.
    class Owner {
    public:
        virtual ~Owner() = default;
        // Paints through `dc`, which reaches only the part of the client area being painted.
        virtual void Paint(HDC dc) = 0;
        // A scroll-bar action: SB_LINE*, SB_PAGE*, SB_TOP, SB_BOTTOM, SB_THUMBTRACK while the
        // thumb is dragged and SB_THUMBPOSITION where it is released.
        virtual void Scroll(int bar, UINT code, int pos) = 0;
        // The client area's new size in device pixels.
        virtual void ClientResized(int cx, int cy) = 0;
        // The wheel turned by `delta` (WHEEL_DELTA a notch; a touchpad gives parts of one) over
        // client point (x, y) in device pixels, with the MK_* keys held; vertically or not.
        virtual void Wheel(bool vertical, int delta, UINT keys, int x, int y) = 0;
        // The left or middle button pressed or released, or the pointer moved, at client point
        // (x, y) in device pixels, with the MK_* keys and buttons held.
        virtual void Button(bool left, bool down, UINT keys, int x, int y) = 0;
        virtual void MouseMoved(UINT keys, int x, int y) = 0;
    };

    // What the window's class asks of it.
    struct Look {
        bool eraseBackground = true;
        bool redrawOnResize = true;
        bool arrowCursor = true;
    };

    WindowWidget(QWidget* parent, const Look& look);

    void SetOwner(Owner* owner) { owner_ = owner; }
    // The widget minus the visible scroll bars, at (0, 0).
    QRect Client() const;
    // The client area in the device pixels of the window: its size, and where its top-left
    // corner lands in the window's backing store.
    QRect DeviceClient() const;
    // SB_HORZ or SB_VERT; the range and position are taken as SIF_RANGE and SIF_POS ask, the
    // position held inside the range.
    void SetScrollInfo(int bar, const SCROLLINFO& info);
    bool GetScrollInfo(int bar, SCROLLINFO& info) const;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* MakeBar(int bar);
    void Action(int bar, int action);
    void Released(int bar);
    void LayOut();
    // A widget point in the client area's device pixels.
    QPoint DevicePoint(QPointF point) const;

    Owner* owner_ = nullptr;
    QScrollBar* bars_[2];
    QSize client_;
};
