/*
 * Draws the model straight onto an SDL surface to give the widgets a lower bound to be measured
 * against. The constructor does the costly work once, opening fonts and image and rendering the
 * titles, and ok() turns true only if all of it succeeded. drawFrame then walks the forms in
 * order, works out absolute boxes and clips, and hands them to drawWidget, which fills and blits.
 * The model and the target surface are borrowed and must outlive the object, and drawFrame needs
 * ok() to be true.
 */
#include "bench/drawing/floorscreen.h"

#include "platform/basalt/sdl.h"

#include <algorithm>

namespace drawbench {

namespace {

// The part of a inside b; empty (w or h 0) when they do not meet.
SDL_Rect meet(const SDL_Rect &a, const SDL_Rect &b)
{
    // Boxes 0, 0, 100, 50 and 80, 40, 100, 50 meet in 80, 40, 20, 10. For boxes apart the
    // difference goes negative and is raised to 0.
    SDL_Rect r;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
    r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
    return r;
}

void fill(SDL_Surface *target, int x, int y, int w, int h, const ZT::CColor &c)
{
    SDL_Rect r = {x, y, w, h};
    SDL_FillRect(target, &r, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

} // namespace

FloorScreen::FloorScreen(const Screen &screen, SDL_Surface *target, const std::string &fontFile,
                         const std::string &imageFile)
    : m_screen(screen), m_target(target), m_regular(nullptr), m_bold(nullptr), m_image(nullptr), m_ok(false)
{
    // SDL_ttf may already be running for someone else in the process, so it is started only if
    // needed.
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        return;
    // The font is chosen by the bold flag alone and pixelSize is not read, so these sizes must
    // match what the widgets use, or the pixel comparison fails.
    m_regular = TTF_OpenFont(fontFile.c_str(), 16);
    m_bold = TTF_OpenFont(fontFile.c_str(), 20);
    if (m_bold != nullptr)
        TTF_SetFontStyle(m_bold, TTF_STYLE_BOLD);
    m_image = IMG_Load(imageFile.c_str());
    if (m_regular == nullptr || m_bold == nullptr || m_image == nullptr)
        return;
    for (const WidgetLook &look : screen.widgets) {
        SDL_Surface *text = nullptr;
        if (!look.title.empty()) {
            const SDL_Color c = {look.text.r, look.text.g, look.text.b, look.text.a};
            text = TTF_RenderUTF8_Blended(look.font.bold ? m_bold : m_regular, look.title.c_str(), c);
            if (text == nullptr)
                return;
        }
        // Pushed even when null, so that m_texts stays parallel to the widgets and one index
        // serves both.
        m_texts.push_back(text);
    }
    m_ok = true;
}

// Also runs after a constructor that gave up halfway: SDL_FreeSurface accepts null, while the
// fonts are checked first.
FloorScreen::~FloorScreen()
{
    for (SDL_Surface *text : m_texts)
        SDL_FreeSurface(text);
    SDL_FreeSurface(m_image);
    if (m_regular != nullptr)
        TTF_CloseFont(m_regular);
    if (m_bold != nullptr)
        TTF_CloseFont(m_bold);
}

void FloorScreen::drawFrame()
{
    const SDL_Rect whole = {0, 0, m_target->w, m_target->h};
    for (int form : m_screen.forms) {
        const WidgetLook &panel = m_screen.widgets[static_cast<std::size_t>(form)];
        const SDL_Rect panelBox = {panel.rect.x, panel.rect.y, panel.rect.width, panel.rect.height};
        const SDL_Rect panelClip = meet(panelBox, whole);
        drawWidget(panel, static_cast<std::size_t>(form), panelBox.x, panelBox.y, panelClip);
        // Relies on children following their panel without a gap. For form 50 of a 100-widget
        // model it takes 51 to 99; in a longer model it would stop at 100, whose parent is -1.
        for (std::size_t i = static_cast<std::size_t>(form) + 1;
             i < m_screen.widgets.size() && m_screen.widgets[i].parent == form; ++i) {
            const WidgetLook &child = m_screen.widgets[i];
            const SDL_Rect box = {panelBox.x + child.rect.x, panelBox.y + child.rect.y, child.rect.width,
                                  child.rect.height};
            drawWidget(child, i, box.x, box.y, meet(box, panelClip));
        }
    }
    // Lifts the last widget's clip so that it does not restrict whoever draws on the surface next.
    SDL_SetClipRect(m_target, nullptr);
}

void FloorScreen::drawWidget(const WidgetLook &look, std::size_t index, int left, int top, const SDL_Rect &clip)
{
    if (clip.w <= 0 || clip.h <= 0)
        return;
    const int w = look.rect.width;
    const int h = look.rect.height;
    // The clip lets the steps below use the full box, even where it reaches past its panel or the
    // screen.
    SDL_SetClipRect(m_target, &clip);
    fill(m_target, left, top, w, h, look.background);
    if (look.hasImage) {
        // A button centres its image; other widgets put it at the top left, cut to the box.
        SDL_Rect from = {0, 0, std::min(m_image->w, w), std::min(m_image->h, h)};
        SDL_Rect to = {left, top, 0, 0};
        if (look.kind == Kind::Button) {
            from.w = m_image->w;
            from.h = m_image->h;
            // An image 48 wide in a button 108 wide starts 30 pixels in. A larger one gets a
            // negative offset and the clip trims both sides.
            to.x += (w - m_image->w) / 2;
            to.y += (h - m_image->h) / 2;
        }
        SDL_BlitSurface(m_image, &from, m_target, &to);
    }
    if (SDL_Surface *text = m_texts[index]) {
        // A label keeps its text clear of the frame and to the left; a
        // button centres it.
        const int inset = look.kind == Kind::Label && look.hasBorder ? 1 : 0;
        // A bordered label of 108 by 62 leaves a text box of 106 by 60, and a text 20 high then
        // starts 21 below the top. Wider text is cut at this box.
        const SDL_Rect box = {left + inset, top + inset, w - 2 * inset, h - 2 * inset};
        SDL_Rect to = {box.x, box.y + (box.h - text->h) / 2, 0, 0};
        if (look.kind == Kind::Button)
            to.x += (box.w - text->w) / 2;
        const SDL_Rect textClip = meet(box, clip);
        if (textClip.w > 0 && textClip.h > 0) {
            SDL_SetClipRect(m_target, &textClip);
            SDL_BlitSurface(text, nullptr, m_target, &to);
            // The wider clip must return before the frame is drawn, because a label's text clip
            // excludes the frame's own pixels.
            SDL_SetClipRect(m_target, &clip);
        }
    }
    if (look.hasBorder) {
        // The frame goes last, over background and image. The side strips skip the first and last
        // rows, which the horizontal ones already cover.
        fill(m_target, left, top, w, 1, look.border);
        fill(m_target, left, top + h - 1, w, 1, look.border);
        fill(m_target, left, top + 1, 1, h - 2, look.border);
        fill(m_target, left + w - 1, top + 1, 1, h - 2, look.border);
    }
}

} // namespace drawbench
