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

/// "color": "#RRGGBB" or "#RRGGBBAA" (alpha 255 when left out). A plain
/// value: widgets keep copies.
struct CColor {
    zt_uint8 r = 0;   ///< Red.
    zt_uint8 g = 0;   ///< Green.
    zt_uint8 b = 0;   ///< Blue.
    zt_uint8 a = 255; ///< Alpha: 0 transparent, 255 opaque.
};

/// "rect": "x,y,width,height", decimal, each within 32 bits, width and
/// height not negative. A plain value.
struct CRect {
    zt_int32 x = 0;      ///< Left edge.
    zt_int32 y = 0;      ///< Top edge.
    zt_int32 width = 0;  ///< Width in pixels.
    zt_int32 height = 0; ///< Height in pixels.
};

/// "font": "<pixel size>" or "<pixel size>,bold", size 1 to 512. A plain
/// value.
struct CFontSpec {
    zt_int32 pixelSize = 16; ///< The text's height in pixels.
    bool bold = false;       ///< Bold rather than regular.
};

// The text forms above, read whole or not at all: false, with the value
// left as it was, for NULL or a text that is not exactly one of the forms.
// Blanks (space, tab, CR, LF) may stand before and after the text and
// around each comma, nowhere else. Decimal numbers are digits with no
// sign but a leading '-' for x and y; leading zeros are allowed. Hex
// digits are of either case. Pure functions: any thread.
/// Reads a "color" text into color; false, color unchanged, when it is not
/// one (blanks around the text allowed, hex digits of either case).
ZT_VITRINE_DLL bool parseColor(const zt_char *text, CColor &color);
/// Reads a "rect" text into rect; false, rect unchanged, when it is not one
/// (blanks around the text and each comma allowed; '-' only for x and y).
ZT_VITRINE_DLL bool parseRect(const zt_char *text, CRect &rect);
/// Reads a "font" text into font; false, font unchanged, when it is not one.
ZT_VITRINE_DLL bool parseFontSpec(const zt_char *text, CFontSpec &font);

ZT_END_NAMESPACE

#endif
