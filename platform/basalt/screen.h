#ifndef BASALT_SCREEN_H
#define BASALT_SCREEN_H

#include "platform/basalt/global.h"

struct SDL_Surface;

/// \file
/// The process's one screen: a window, or an off-screen surface.
///
/// The screen is made on the first zt_getScreen(): a window when a display
/// can be reached, otherwise an off-screen surface of the same size that a
/// program can draw to and read back. Basalt owns it until
/// zt_releaseScreen() or the end of the process.
///
/// How it is chosen (ZT_SCREEN_AUTO): off screen without asking SDL when
/// SDL_VIDEODRIVER is "offscreen" or "dummy", or when neither DISPLAY nor
/// WAYLAND_DISPLAY is set and SDL_VIDEODRIVER names no other driver; off
/// screen too when SDL can only offer its own offscreen or dummy driver, or
/// when no window can be made.
///
/// Threads: nothing here is locked. The screen is made, drawn, shown and
/// released by one thread at a time (the startup flash thread draws only
/// while the loading thread waits for it), and a window is best made from
/// the main thread, as SDL asks on some systems.

ZT_BEGIN_NAMESPACE

/// Width of the screen when zt_setScreenSize() was not called.
const zt_uint16 ZT_DEFAULT_SCREEN_WIDTH = 800;
/// Height of the screen when zt_setScreenSize() was not called.
const zt_uint16 ZT_DEFAULT_SCREEN_HEIGHT = 480;

/// How the screen is to be made.
enum ZtScreenMode {
    ZT_SCREEN_AUTO,      ///< A window when there is a display (see the file's notes).
    ZT_SCREEN_OFFSCREEN, ///< Always off screen.
    ZT_SCREEN_WINDOW     ///< A window with whatever driver SDL picks; off
                         ///< screen only when that fails.
};

/// Mode of the screen still to be made; false (and nothing changed) once the
/// screen exists.
ZT_BASALT_DLL bool zt_setScreenMode(ZtScreenMode mode);

/// Size of the screen still to be made; false (and nothing changed) once the
/// screen exists or for a zero size.
ZT_BASALT_DLL bool zt_setScreenSize(zt_uint16 width, zt_uint16 height);

/// The screen surface, made at the first call; null only when not even an
/// off-screen surface could be made. Owned by Basalt: never free it; valid
/// until zt_releaseScreen().
ZT_BASALT_DLL SDL_Surface *zt_getScreen();

/// True when the screen is a window, false when it is off screen or not made.
ZT_BASALT_DLL bool zt_isScreenWindow();

/// Destroys the screen and its window; surfaces returned before are invalid.
/// The next zt_getScreen() makes a new one, with the size set by then.
ZT_BASALT_DLL void zt_releaseScreen();

/// Copies the width x height rectangle at (srcX, srcY) of source to (dstX,
/// dstY) of destination, clipped to both surfaces. A source with an alpha
/// channel is blended. False for a null surface or when SDL refuses. Both
/// surfaces stay the caller's.
ZT_BASALT_DLL bool zt_blitSurface(SDL_Surface *destination, SDL_Surface *source,
                                  zt_int16 dstX, zt_int16 dstY, zt_int16 srcX, zt_int16 srcY,
                                  zt_uint16 width, zt_uint16 height);

/// Shows the rectangle of the screen in its window, clipped to the screen.
/// Off screen there is nothing to show; the call is still counted.
ZT_BASALT_DLL void zt_updateScreen(zt_int32 x, zt_int32 y, zt_uint32 width, zt_uint32 height);

/// The rectangle of the last zt_updateScreen() as it was asked for, and how
/// many calls there have been since the screen was made; lets a program
/// check what it pushed to the display even off screen. A plain value.
struct ZtScreenUpdate
{
    zt_int32 x;       ///< Left edge as asked.
    zt_int32 y;       ///< Top edge as asked.
    zt_uint32 width;  ///< Width as asked.
    zt_uint32 height; ///< Height as asked.
    zt_uint32 count;  ///< Calls since the screen was made.
};
/// The last update and the count; all zero before the first.
ZT_BASALT_DLL ZtScreenUpdate zt_getLastScreenUpdate();

ZT_END_NAMESPACE

#endif
