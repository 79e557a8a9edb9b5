#ifndef FORMLOOM_BENCH_SCREENDESCRIPTION_H
#define FORMLOOM_BENCH_SCREENDESCRIPTION_H

// The screens of the load benchmark, of any number of widgets: forms of
// 50 (a panel and 49 widgets in a grid of seven columns), odd ones
// buttons with a rect, a title and two colours, even ones labels with
// their geometry, a title and two colours; a bold 20 px font on every
// fourth widget, an image from the packet on every fifth, one clicked()
// to update() connection per 10 widgets; five forms a file. Written in
// XML and, up to 1000 widgets (the compact ids end at 999), as compact
// text, each once without and once with the example's startup flash.

#include "bench/formloom/benchdescription.h"

#include <string>
#include <vector>

namespace flbench {

// The startup flash of the example: its frames in the packet, the time
// each is held and the rectangle updated.
struct FlashSpec {
    std::vector<std::string> frames;
    unsigned switchtime;
    unsigned screenWidth;
    unsigned screenHeight;
};

FlashSpec exampleFlash();

Description makeScreens(int widgetCount);

// The packet the descriptions name, found below the current directory in
// res/ (as the loaders look for it).
const char *const kPacketName = "screens.pak";

// The files of one description, beside each other in one directory. The
// compact ones are named from the current directory, which must be that
// directory when they are loaded.
struct ScreenFiles {
    std::string xmlConfig;          // without a flash
    std::string xmlFlashConfig;     // with the example's flash, played on the loading thread
    std::string xmlFlash;           // that flash's description
    std::string compactConfig;      // an empty flash description: no frames
    std::string compactFlashConfig; // the example's flash, from a flash packet of its own
    bool compact = false;           // whether the compact files were written
};

// Writes every file of description into directory (whose res/ must hold
// the packet); false, with the reason in problem, when one cannot be
// written. Compact files are written only when the description fits the
// compact reader.
bool writeScreens(const Description &description, const FlashSpec &flash, const std::string &directory,
                  ScreenFiles &files, std::string &problem);

} // namespace flbench

#endif
