#ifndef BENCH_DRAWING_WIDGETSCREEN_H
#define BENCH_DRAWING_WIDGETSCREEN_H

// The screen made of Vitrine's widgets in code, through their setters, its
// forms shown bottom first; a frame is one update() of the top form,
// which draws every shown form.

#include "bench/drawing/benchscreen.h"

#include <vector>

namespace ZT {
class CResManage;
class CWidget;
} // namespace ZT

namespace drawbench {

class WidgetScreen
{
public:
    WidgetScreen(const Screen &screen, ZT::CResManage *resources);
    ~WidgetScreen();
    WidgetScreen(const WidgetScreen &) = delete;
    WidgetScreen &operator=(const WidgetScreen &) = delete;

    void drawFrame();

private:
    std::vector<ZT::CWidget *> m_widgets; // children before their panels go
    ZT::CWidget *m_top;
};

} // namespace drawbench

#endif
