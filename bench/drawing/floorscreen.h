#ifndef BENCH_DRAWING_FLOORSCREEN_H
#define BENCH_DRAWING_FLOORSCREEN_H

// The floor: the same screen drawn with direct SDL calls, the rectangles,
// frames, images and texts each widget draws, in the same order, each
// text rendered once when the floor is made.

#include "bench/drawing/benchscreen.h"

#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace drawbench {

class FloorScreen
{
public:
    // False from ok() when the font or the image cannot be opened.
    FloorScreen(const Screen &screen, SDL_Surface *target, const std::string &fontFile, const std::string &imageFile);
    ~FloorScreen();
    FloorScreen(const FloorScreen &) = delete;
    FloorScreen &operator=(const FloorScreen &) = delete;

    bool ok() const { return m_ok; }
    void drawFrame();

private:
    void drawWidget(const WidgetLook &look, std::size_t index, int left, int top, const SDL_Rect &clip);

    const Screen &m_screen;
    SDL_Surface *m_target;
    TTF_Font *m_regular;
    TTF_Font *m_bold;
    SDL_Surface *m_image;
    std::vector<SDL_Surface *> m_texts; // by widget, NULL without title
    bool m_ok;
};

} // namespace drawbench

#endif
