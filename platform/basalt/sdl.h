#ifndef BASALT_SDL_H
#define BASALT_SDL_H

/// \file
/// The one way the framework's layers include SDL (SDL2, SDL2_image,
/// SDL2_ttf). SDL's own headers have fields named channels (SDL_AudioSpec,
/// haptic effects), which the object markers of objectdefs.h would turn
/// into nothing; the markers are set aside around SDL and put back after
/// it, so this header may come before or after any framework header.
#pragma push_macro("signals")
#pragma push_macro("channels")
#undef signals
#undef channels

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#pragma pop_macro("channels")
#pragma pop_macro("signals")

#endif
