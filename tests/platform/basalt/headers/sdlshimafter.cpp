// The SDL shim after framework headers: SDL's own headers must compile
// although the object markers are defined, and the markers must survive.
#include "platform/basalt/object.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"

#if !defined(signals) || !defined(channels)
#error "the SDL shim must put the object markers back"
#endif

// SDL's surface is the type the screen functions hand out.
static_assert(sizeof(SDL_Surface) > 0, "SDL_Surface complete");
