// A frame's X11 window: a child of the host's window on its own xcb connection,
// an XEmbed client, drawn with cairo into an off-screen image and copied to the
// window, its events read on the host's run loop and handed to the frame.
#pragma once

#include "../iplatformframe.h"
#include "x11input.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace VSTGUI {

class CFrame;

namespace X11 {

class HostRunLoop;

class X11Frame final : public IPlatformFrame
{
public:
	// Opens a window of the frame's size times scale in `parent` on the display of
	// $DISPLAY, maps it, draws it and watches its connection on `loop`. nullptr
	// (and nothing left behind) when the display, the parent or the loop fails.
	// Every call into the frame's views may reach the host, which may destroy
	// this window from inside it (IPlugView::removed): nothing touches the
	// window after such a call once it is gone.
	static std::unique_ptr<X11Frame> create (CFrame* frame, xcb_window_t parent, HostRunLoop& loop,
	                                         double scale);
	// Cancels a drag in progress, stops watching, destroys the window.
	~X11Frame () noexcept override;
	X11Frame (const X11Frame&) = delete;
	X11Frame& operator= (const X11Frame&) = delete;

	// Larger than any sane editor, small enough that an image's bytes fit an int.
	static constexpr int kMaxPixels = 16384;
	// A length in frame units as whole device pixels at a scale, at least one
	// and at most kMaxPixels + 1 (too large, but no overflow of an int); the
	// window and the host's size of the editor both use it.
	static int toPixels (double length, double scale);

	void invalidRect (const CRect& rect) override;
	// Resizes the window and its off-screen image and redraws; false when they
	// cannot be made at that size or the X connection is lost (which may
	// destroy this window: see create).
	bool setScaleFactor (double scale);

	// The XEmbed info the window carries from its creation: protocol version 0,
	// and no XEMBED_MAPPED flag, ever. Embedders that map their client by that
	// flag leave the window alone, so the window maps itself; one that maps
	// its client itself refuses a client that asks for it.
	static constexpr uint32_t kXEmbedVersion = 0;
	static constexpr uint32_t kXEmbedFlags = 0;

private:
	X11Frame (CFrame* frame, HostRunLoop& loop, double scale);
	bool open (xcb_window_t parent);
	bool makeSurfaces ();
	void destroySurfaces ();
	// false when the connection is lost; then this window may be gone (a press
	// it cancelled reached the host)
	bool checkConnection ();
	// Watches the structure of every window between ours and the root: X ends
	// a press's grab when any of them is unmapped or reparented.
	void watchAncestors ();

	void dispatch ();
	void handle (const xcb_generic_event_t* event);
	void handleButton (const xcb_button_press_event_t* event, bool press);
	void handleCrossing (const xcb_enter_notify_event_t* event);
	// The press ends as cancelled: its release will not reach this window.
	// false when this window was destroyed meanwhile.
	bool cancelPress ();
	CPoint toFrame (int16_t x, int16_t y) const;
	void wakeUp ();
	// Draws what is dirty and copies it to the window; outside a loop turn it
	// wakes the loop as well. false as checkConnection
	bool redraw ();
	bool present ();
	int pixelWidth () const;
	int pixelHeight () const;

	CFrame* frame;
	HostRunLoop& loop;
	double scale;
	xcb_connection_t* connection {nullptr};
	xcb_window_t window {0};
	xcb_visualtype_t* visual {nullptr};
	// from the parent up to the root's child
	std::vector<xcb_window_t> ancestors;
	cairo_surface_t* backBuffer {nullptr};
	cairo_surface_t* windowSurface {nullptr};
	int xfd {-1};
	int wakeFd {-1};
	// frame units, whole device pixels
	std::vector<CRect> dirty;
	// device pixels drawn or lost on the server, to copy from the back buffer
	std::vector<CRect> exposed;
	DoubleClickDetector doubleClick;
	PointerPress pointerPress;
	// the X connection is lost: the window neither draws nor reads events any more
	bool broken {false};
	bool dispatching {false};
	bool wakePending {false};
	std::shared_ptr<bool> alive;
};

} // namespace X11
} // namespace VSTGUI
