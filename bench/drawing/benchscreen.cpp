/*
 * Builds the benchmark's screen model from a widget count alone and turns that model into the two
 * XML texts the loader reads. makeScreen derives a widget's kind, place, colours and options from
 * its index, with no random input, so equal counts give equal models. formXml then walks the
 * widgets in index order and formats them through the property and hex helpers, while configXml
 * needs only two names. Parents are indexes into the widgets vector and come before their
 * children; code that walks the model depends on that order.
 */
#include "bench/drawing/benchscreen.h"

#include <cstdio>

namespace drawbench {

namespace {

const int kWidgetsPerForm = 50;
const int kColumns = 7;

// Leaves alpha as CColor's own construction sets it. Arguments must lie within 0 to 255 to survive
// the casts unchanged.
ZT::CColor colour(int r, int g, int b)
{
    ZT::CColor c;
    c.r = static_cast<ZT::zt_uint8>(r);
    c.g = static_cast<ZT::zt_uint8>(g);
    c.b = static_cast<ZT::zt_uint8>(b);
    return c;
}

ZT::CRect rectOf(int x, int y, int width, int height)
{
    ZT::CRect r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    return r;
}

std::string hex(const ZT::CColor &c)
{
    // Room for seven visible characters and the terminating null: 0x1b, 0x28, 0x38 becomes
    // #1b2838.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The value goes in unescaped, so it must hold no XML markup characters; the titles, numbers and
// colours made here have none.
std::string property(const char *type, const char *name, const std::string &value)
{
    return std::string("    <property class=\"") + type + "\" name=\"" + name + "\">" + value + "</property>\n";
}

} // namespace

Screen makeScreen(int widgetCount)
{
    Screen screen;
    for (int index = 0; index < widgetCount; ++index) {
        const int k = index % kWidgetsPerForm; // 0 is the form's panel
        WidgetLook w;
        w.name = "w" + std::to_string(index);
        w.hasBorder = false;
        w.hasImage = false;
        if (k == 0) {
            const int form = index / kWidgetsPerForm;
            w.kind = Kind::Panel;
            w.parent = -1;
            w.rect = rectOf(0, 0, 800, 480);
            // The remainder keeps the blue byte between 0x38 and 0x77 however many forms there
            // are.
            w.background = colour(0x1b, 0x28, 0x38 + form % 64);
            screen.forms.push_back(index);
            screen.widgets.push_back(w);
            continue;
        }
        // The panel takes k 0, so grid cells count from k 1. For index 57, k is 7, cell 6 and
        // parent 50, and the rectangle begins at 688, 4. The last child, k 49, ends at 796, 474,
        // inside the 800 by 480 panel.
        const int cell = k - 1;
        w.parent = index - k;
        w.rect = rectOf(4 + (cell % kColumns) * 114, 4 + (cell / kColumns) * 68, 108, 62);
        w.hasBorder = true;
        if (k % 2 == 1) {
            w.kind = Kind::Button;
            w.title = "Button " + std::to_string(index);
            w.background = colour(0xdc, 0xdc - k, 0xdc);
            w.border = colour(0x50, 0x50, 0x50 + k);
            w.text = colour(0x10, 0x10, 0x10);
        } else {
            w.kind = Kind::Label;
            w.title = "Label " + std::to_string(index);
            w.background = colour(0x30, 0x40 + k, 0x50);
            w.border = colour(0xa0, 0xa0, 0xa0);
            w.text = colour(0xff, 0xff, 0xe0);
        }
        // Multiples of four are even, so bold falls on labels only.
        if (k % 4 == 0) {
            w.font.pixelSize = 20;
            w.font.bold = true;
        }
        w.hasImage = k % 5 == 0;
        screen.widgets.push_back(w);
    }
    return screen;
}

std::string formXml(const Screen &screen)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n";
    for (const WidgetLook &w : screen.widgets) {
        const char *className = w.kind == Kind::Panel ? "CPanel" : w.kind == Kind::Button ? "CButton" : "CLabel";
        xml += "  <widget name=\"" + w.name + "\" class=\"" + className + "\"";
        if (w.parent >= 0)
            xml += " parent=\"" + screen.widgets[static_cast<std::size_t>(w.parent)].name + "\"";
        else if (&w == &screen.widgets.front())
            xml += " active=\"true\"";
        xml += ">\n";
        if (w.kind == Kind::Button) {
            xml += property("rect", "rect",
                            std::to_string(w.rect.x) + "," + std::to_string(w.rect.y) + "," +
                                std::to_string(w.rect.width) + "," + std::to_string(w.rect.height));
        } else {
            xml += property("int", "x", std::to_string(w.rect.x));
            xml += property("int", "y", std::to_string(w.rect.y));
            xml += property("int", "width", std::to_string(w.rect.width));
            xml += property("int", "height", std::to_string(w.rect.height));
        }
        xml += property("color", "background", hex(w.background));
        if (w.kind != Kind::Panel) {
            xml += property("color", "borderColor", hex(w.border));
            xml += property("color", "textColor", hex(w.text));
            xml += property("string", "title", w.title);
        }
        // The size is written only together with bold; the other widgets get no font property and
        // rely on the default font.
        if (w.font.bold)
            xml += property("font", "font", std::to_string(w.font.pixelSize) + ",bold");
        if (w.hasImage)
            xml += property("image", "image", kImageEntry);
        xml += "  </widget>\n";
    }
    xml += "</hmi>\n";
    return xml;
}

std::string configXml(const std::string &packetName, const std::string &formFileName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n  <imagepacket name=\"" + packetName +
           "\"/>\n  <file name=\"" + formFileName + "\"/>\n</hmi>\n";
}

} // namespace drawbench
