// The SDL shim before the framework's headers.
#include "platform/basalt/sdl.h"
#include "platform/basalt/object.h"
#include "platform/basalt/screen.h"

#if !defined(signals) || !defined(channels)
#error "the object markers must be defined after the framework's headers"
#endif

static_assert(sizeof(SDL_AudioSpec) > 0, "SDL_AudioSpec complete");
