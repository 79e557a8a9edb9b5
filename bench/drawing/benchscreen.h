#ifndef BENCH_DRAWING_BENCHSCREEN_H
#define BENCH_DRAWING_BENCHSCREEN_H

// The generated screens both sides of the drawing benchmark draw: forms of
// 50 widgets, each a panel with up to 49 children in a grid; odd children
// are buttons given a rect, even ones labels given their geometry one
// number at a time; every fourth child has a bold 20 px font, every fifth
// an image from the packet. One model, made into widgets in code, written
// as an XML description, and drawn by the floor.

#include "platform/vitrine/specialvalues.h"

#include <string>
#include <vector>

namespace drawbench {

enum class Kind { Panel, Button, Label };

struct WidgetLook {
    Kind kind;
    std::string name;
    int parent; // index of the form's panel, -1 for the panel itself
    ZT::CRect rect;
    ZT::CColor background;
    bool hasBorder;
    ZT::CColor border;
    ZT::CColor text;
    ZT::CFontSpec font;
    std::string title;
    bool hasImage;
};

struct Screen {
    std::vector<WidgetLook> widgets;
    std::vector<int> forms; // indexes of the panels, in showing order
};

// The entry of the packet every fifth child shows.
const char *const kImageEntry = "icons\\10.png";

Screen makeScreen(int widgetCount);

// The screen's forms as one XML form file, the first form active.
std::string formXml(const Screen &screen);
// A configuration naming the packet and the form file.
std::string configXml(const std::string &packetName, const std::string &formFileName);

} // namespace drawbench

#endif
