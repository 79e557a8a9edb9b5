#ifndef VITRINE_FONTREGISTRY_H
#define VITRINE_FONTREGISTRY_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/vitrinedll.h"

#include <string>

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

/// The one font file every widget's text is rendered from, opened at the
/// sizes the widgets ask for (SDL2_ttf, started once). The file is chosen
/// by a call, never by the environment. Without a usable file, text draws
/// as nothing and measures 0 x 0, and the first text that cannot be drawn
/// says so on standard error, naming the file. What the painter draws is
/// kept rendered, so a text redrawn every frame is rendered once.
///
/// All static; the open fonts are the registry's, kept until the process
/// ends, and locked, so any thread may measure or set the file.
class ZT_VITRINE_DLL CFontRegistry
{
public:
    /// DejaVu Sans of Debian's fonts-dejavu-core: a path that stays valid.
    static const zt_char *defaultFontFile();

    /// Renders from path from now on (the fonts of the file before are
    /// closed); false, with the file in use kept, for NULL, an empty text
    /// or a file SDL2_ttf cannot open.
    static bool setFontFile(const zt_char *path);
    /// The file in use.
    static CMultiByteString fontFile();

    /// The pixel size text would take in font, in *width and *height;
    /// false (0 x 0) when no font can be opened or the text is empty.
    static bool textSize(const std::string &text, const CFontSpec &font, zt_int32 *width, zt_int32 *height);

private:
    friend class CTextCache;
    // text rendered in colour, blended, as a new surface the caller frees;
    // NULL for an empty text or when no font can be opened.
    static SDL_Surface *renderText(const std::string &text, const CFontSpec &font, const CColor &colour);
};

ZT_END_NAMESPACE

#endif
