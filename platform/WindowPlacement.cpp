/*
 * Places top-level windows by their outer frame. The pure helpers (CentredOver, CentredIn,
 * KeptInside, OverColumn, NextTo) turn rectangles into a frame's top-left corner. The widget
 * functions feed them the main window's frame, the window's outer size and the available area of
 * the main window's screen, then move the window with MoveFrameTo. The outer size comes from
 * FrameMargins: it uses Qt's frame once Qt knows it, and otherwise, on X11, reads
 * _NET_FRAME_EXTENTS through xcb, asking for them first when none are set. MoveFrameTo depends on
 * the same margins whenever the native window exists but Qt has no frame for it yet.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// only_if_exists is 0, so the server creates the atom if it does not have it yet. No reply gives
// XCB_ATOM_NONE. The reply is freed with free, as xcb requires.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The four cardinals left, right, top, bottom of _NET_FRAME_EXTENTS, when set.
bool ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                      std::array<std::uint32_t, 4>& values)
{
    // Asks for at most 4 32-bit units from offset 0. The property counts as found only with type
    // CARDINAL, format 32 and exactly 16 bytes; otherwise values is left as it was and false is
    // returned.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    const bool found = reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
                       xcb_get_property_value_length(reply) == 16;
    if (found)
        std::memcpy(values.data(), xcb_get_property_value(reply), 16);
    std::free(reply);
    return found;
}

// Whether the running window manager announces support for atom.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    // Reads at most 1024 atoms of the root window's _NET_SUPPORTED list, so an atom listed after
    // them is not found. The value length is in bytes, hence the division by 4.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    bool found = false;
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == atom;
    }
    std::free(reply);
    return found;
}

// Asks the window manager which frame it will give the (not yet mapped)
// window; waits at most a quarter second for the answer.
QMargins RequestedFrameMargins(QWidget& window)
{
    // There are no margins without an X11 connection, for example when no application object
    // exists.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if it does not exist yet, so the property can be read and
    // the request sent for it.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return {};
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    std::array<std::uint32_t, 4> v{};
    // Extents that are already set are used as they are; asking for them is worthwhile only when
    // the window manager lists _NET_REQUEST_FRAME_EXTENTS.
    if (!ReadFrameExtents(connection, id, extents, v)) {
        const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        if (!Supported(connection, screen->root, request))
            return {};
        // The event's data words stay zero. It goes to the root window with the substructure
        // masks, where the window manager receives client messages.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        // Polls every 2 ms. Past the 250 ms deadline the window is treated as frameless.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        while (!ReadFrameExtents(connection, id, extents, v)) {
            if (std::chrono::steady_clock::now() > deadline)
                return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The window manager counts device pixels; the window's geometry is in
    // Qt's pixels, which differ when the display is scaled.
    const double ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
    // Rounds to the nearest pixel. For example, at ratio 1.5 a 4-pixel border gives lround(2.67) =
    // 3, and a 3-pixel one gives 2.
    const auto logical = [ratio](std::uint32_t device) { return static_cast<int>(std::lround(device / ratio)); };
    // v holds left, right, top, bottom, but QMargins takes left, top, right, bottom; hence the
    // order 0, 2, 1, 3.
    return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
}

} // namespace

namespace WindowPlacement {

// Example: main left 10 and width 800, own width 300 gives 10 + 250 = 260. Main width 100 and own
// width 101 gives -1 / 2 = 0, so the window is not moved left.
QPoint CentredOver(const QRect& mainFrame, const QSize& ownFrame)
{
    // C++ integer division truncates toward zero.
    return {mainFrame.left() + (mainFrame.width() - ownFrame.width()) / 2,
            mainFrame.top() + (mainFrame.height() - ownFrame.height()) / 2};
}

QPoint CentredIn(const QRect& area, const QSize& ownFrame)
{
    return {area.left() + (area.width() - ownFrame.width()) / 2, area.top() + (area.height() - ownFrame.height()) / 2};
}

// along clamps start into [areaStart, areaStart + areaSize - size]. max is applied last, so when
// size exceeds areaSize the start sits at areaStart. Example: area from 0 with width 1920, width
// 400, start 1700 gives min(1700, 1520) = 1520.
QPoint KeptInside(QPoint topLeft, const QSize& ownFrame, const QRect& area)
{
    const auto along = [](int start, int size, int areaStart, int areaSize) {
        return std::max(areaStart, std::min(start, areaStart + areaSize - size));
    };
    return {along(topLeft.x(), ownFrame.width(), area.left(), area.width()),
            along(topLeft.y(), ownFrame.height(), area.top(), area.height())};
}

QPoint OverColumn(const QRect& mainFrame, const QSize& ownFrame, int column, const QRect& area)
{
    return KeptInside({mainFrame.left() + column, mainFrame.top() + (mainFrame.height() - ownFrame.height()) / 2},
                      ownFrame, area);
}

QPoint NextTo(const QRect& mainFrame, const QSize& ownFrame, const QRect& area)
{
    // Without room on either side: against the area's left edge, over the
    // main window's map, so that its right-hand column stays in view.
    int left = area.left();
    // The right side is tried first. Example: area from 0 with width 1920, main from 100 with
    // width 1200, own width 600: 1900 <= 1920, so left = 1300.
    if (mainFrame.left() + mainFrame.width() + ownFrame.width() <= area.left() + area.width())
        left = mainFrame.left() + mainFrame.width();
    else if (mainFrame.left() - ownFrame.width() >= area.left())
        left = mainFrame.left() - ownFrame.width();
    return KeptInside({left, mainFrame.top()}, ownFrame, area);
}

QMargins FrameMargins(QWidget& window)
{
    // Once shown, Qt knows the frame the window manager drew.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Qt's frame and client rectangles differ only once it knows the frame; the margins are the
    // distances between their edges.
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    // Only under xcb can the window manager be asked ahead of time; other platforms get zero
    // margins.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return RequestedFrameMargins(window);
}

QSize OuterSize(QWidget& window)
{
    const QMargins m = FrameMargins(window);
    return window.size().grownBy(m);
}

void MoveFrameTo(QWidget& window, QPoint frameTopLeft)
{
    // Qt takes a window's position as that of its frame while it knows the
    // frame, or while the native window does not exist yet; a native window
    // made before its first showing (to ask for its frame) is placed by its
    // client area, which lies inside the frame.
    const bool frameKnown = window.frameGeometry() != window.geometry();
    // Example: with margins left 2 and top 30, a frame target of (100, 100) becomes move(102,
    // 130). This applies only when the native window exists, since before that Qt itself treats
    // the position as the frame's.
    if (!frameKnown && window.testAttribute(Qt::WA_WState_Created)) {
        const QMargins m = FrameMargins(window);
        frameTopLeft += QPoint(m.left(), m.top());
    }
    window.move(frameTopLeft);
}

namespace {

QRect AvailableAround(const QWidget& mainWindow)
{
    // Falls back to the primary screen. Without any screen, the main window's own frame serves as
    // the area.
    const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(mainWindow.frameGeometry());
}

} // namespace

void CentreOver(QWidget& window, const QWidget& mainWindow)
{
    const QSize own = OuterSize(window);
    MoveFrameTo(window, KeptInside(CentredOver(mainWindow.frameGeometry(), own), own, AvailableAround(mainWindow)));
}

void KeepOnScreen(QWidget& window, const QWidget& mainWindow)
{
    // The window is shown, so its frame geometry is used directly. A plain move is made, and only
    // when clamping changed the corner, so an already fitting window is left alone.
    const QPoint wanted = window.frameGeometry().topLeft();
    const QPoint inside = KeptInside(wanted, window.frameGeometry().size(), AvailableAround(mainWindow));
    if (inside != wanted)
        window.move(inside);
}

void PlaceOverColumn(QWidget& window, const QWidget& mainWindow, int column)
{
    MoveFrameTo(window, OverColumn(mainWindow.frameGeometry(), OuterSize(window), column, AvailableAround(mainWindow)));
}

void PlaceNextTo(QWidget& window, const QWidget& mainWindow)
{
    MoveFrameTo(window, NextTo(mainWindow.frameGeometry(), OuterSize(window), AvailableAround(mainWindow)));
}

void CentreOnScreen(QWidget& window)
{
    // A hidden window is centred on the primary screen. The screen's whole geometry is used, not
    // its available part.
    const QScreen* screen = window.isVisible() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    MoveFrameTo(window, CentredIn(screen->geometry(), OuterSize(window)));
}

void SetOwner(QWidget& window, QWidget& owner)
{
    // Forcing both native windows makes windowHandle() non-null, which setTransientParent needs on
    // both sides.
    window.winId(); // the native windows exist from here on
    owner.winId();
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(owner.windowHandle());
}

} // namespace WindowPlacement
