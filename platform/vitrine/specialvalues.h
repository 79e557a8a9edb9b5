#ifndef VITRINE_SPECIALVALUES_H
#define VITRINE_SPECIALVALUES_H

#include "platform/basalt/global.h"
#include "platform/vitrine/vitrinedll.h"

ZT_BEGIN_NAMESPACE

// The values a description gives through the resource manager's special
// type names (CResManage::metaTypeForName, parseSpecialStr). Widgets keep
// copies; the manager owns what parseSpecialStr handed out.

// Every special value type, once: X(enumerator, id, type name, C++ type,
// parser, expected form). The id is CResManage::metaTypeForName's for the
// type name and travels between libraries as a number (1 is the image,
// made from the packet, never parsed); a property of the type takes a
// pointer to the C++ type; the expected form is what a checker tells an
// author to write when the parser refuses a text.
#define ZT_VITRINE_SPECIAL_VALUES(X)                                                                                   \
    X(Color, 2, "color", CColor, parseColor, "#RRGGBB or #RRGGBBAA")                                                   \
    X(Rect, 3, "rect", CRect, parseRect, "x,y,width,height")                                                           \
    X(Font, 4, "font", CFontSpec, parseFontSpec, "a size from 1 to 512, or size,bold")

// "color": "#RRGGBB" or "#RRGGBBAA" (alpha 255 when left out).
struct CColor {
    zt_uint8 r = 0;
    zt_uint8 g = 0;
    zt_uint8 b = 0;
    zt_uint8 a = 255;
};

// "rect": "x,y,width,height", decimal, each within 32 bits, width and
// height not negative.
struct CRect {
    zt_int32 x = 0;
    zt_int32 y = 0;
    zt_int32 width = 0;
    zt_int32 height = 0;
};

// "font": "<pixel size>" or "<pixel size>,bold", size 1 to 512.
struct CFontSpec {
    zt_int32 pixelSize = 16;
    bool bold = false;
};

// The text forms above, read whole or not at all: false, with the value
// left as it was, for NULL or a text that is not exactly one of the forms.
// Blanks (space, tab, CR, LF) may stand before and after the text and
// around each comma, nowhere else. Decimal numbers are digits with no
// sign but a leading '-' for x and y; leading zeros are allowed. Hex
// digits are of either case.
ZT_VITRINE_DLL bool parseColor(const zt_char *text, CColor &color);
ZT_VITRINE_DLL bool parseRect(const zt_char *text, CRect &rect);
ZT_VITRINE_DLL bool parseFontSpec(const zt_char *text, CFontSpec &font);

ZT_END_NAMESPACE

#endif
