#ifndef BASALT_SYSTEM_TESTS_SDLTESTIMAGES_H
#define BASALT_SYSTEM_TESTS_SDLTESTIMAGES_H

// Test images made with SDL in memory: a surface of known pixels, its bytes
// in an encoded form, and pixel read-back from any surface.

#include "platform/basalt/sdl.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sdltest {

struct Rgb
{
    std::uint8_t r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

// The colour of pixel (x, y) in the test pattern: every pixel differs.
inline Rgb patternColour(int x, int y)
{
    return Rgb{static_cast<std::uint8_t>(40 + 20 * x), static_cast<std::uint8_t>(200 - 30 * y),
               static_cast<std::uint8_t>((x * 7 + y * 13) * 5 % 256)};
}

// A width x height RGB24 surface; with blockSize > 1 the pattern is drawn in
// solid blocks of that size, which a lossy coder keeps close.
inline SDL_Surface *makePattern(int width, int height, int blockSize = 1)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (s == nullptr)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = static_cast<std::uint8_t *>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgb c = patternColour(x / blockSize, y / blockSize);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    return s;
}

enum class Format { Png, Jpeg, Bmp };

inline const char *formatName(Format f)
{
    switch (f) {
    case Format::Png: return "PNG";
    case Format::Jpeg: return "JPEG";
    case Format::Bmp: return "BMP";
    }
    return "?";
}

// The encoded bytes of the surface; empty when SDL could not encode it.
inline std::vector<std::uint8_t> encode(SDL_Surface *surface, Format format)
{
    std::vector<std::uint8_t> buffer(1 << 20);
    SDL_RWops *out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (out == nullptr)
        return {};
    int status = -1;
    switch (format) {
    case Format::Png: status = IMG_SavePNG_RW(surface, out, 0); break;
    case Format::Jpeg: status = IMG_SaveJPG_RW(surface, out, 0, 100); break;
    case Format::Bmp: status = SDL_SaveBMP_RW(surface, out, 0); break;
    }
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    if (status != 0 || size <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

// Pixel (x, y) of any surface, decoded with the surface's own format.
inline Rgb pixelAt(SDL_Surface *surface, int x, int y)
{
    SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    const std::uint8_t *p = static_cast<const std::uint8_t *>(surface->pixels) + y * surface->pitch + x * bpp;
    Uint32 value = 0;
    switch (bpp) {
    case 1: value = p[0]; break;
    case 2: {
        Uint16 v16;
        std::memcpy(&v16, p, 2);
        value = v16;
        break;
    }
    case 3:
        value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                                : (p[2] | p[1] << 8 | p[0] << 16);
        break;
    default: std::memcpy(&value, p, 4); break;
    }
    SDL_UnlockSurface(surface);
    Rgb c{0, 0, 0};
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

inline std::string toString(const Rgb &c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

} // namespace sdltest

#endif
