// The first-frame floor: a trivial SDL program that makes the same
// off-screen screen and draws one text on it. Prints the monotonic clock
// at the end of that frame, and 0 for a load it does not have.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <ctime>

namespace {

long long now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing_firstframe_floor FONT_FILE\n");
        return 2;
    }
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGB888);
    if (screen == nullptr || TTF_Init() != 0)
        return 1;
    TTF_Font *font = TTF_OpenFont(argv[1], 16);
    if (font == nullptr)
        return 1;
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface *text = TTF_RenderUTF8_Blended(font, "Button 1", white);
    if (text == nullptr)
        return 1;
    SDL_Rect to = {10, 10, 0, 0};
    if (SDL_BlitSurface(text, nullptr, screen, &to) != 0)
        return 1;
    const long long frame = now();
    std::printf("%lld 0\n", frame);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_FreeSurface(screen);
    return 0;
}
