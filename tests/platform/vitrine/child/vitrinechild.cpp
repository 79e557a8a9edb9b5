// The widget library's calls whose texts the tests read, made in a program
// of their own (run by zttest::runProgram), so that what the library
// prints is the program's output:
//   vitrine_child images <packet> <key>...
//       for each key an image over a manager of the packet, decoded and
//       drawn; then the manager goes.
//   vitrine_child packets <packet>...
//       over each packet: an entry that is missing read, one read and
//       given back, images by number and by a missing name, and an entry
//       read and not given back when the manager goes.
//   vitrine_child font <copy of a font file> <font file>
//       chooses the copy, removes it, measures a text at two sizes,
//       chooses the other file and measures again.
// Status 0 when every call gave what it should; otherwise each that did
// not is named on standard output and the status is 1; 2 for a bad
// command line.
#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"

#include "platform/basalt/sdl.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

ZT_USE_NAMESPACE

namespace {

int failures = 0;

void expect(bool held, const char *what)
{
    if (held)
        return;
    std::printf("unexpected: %s\n", what);
    ++failures;
}

void images(const char *packet, char **keys, int count)
{
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    {
        CResManage resources(packet);
        for (int i = 0; i < count; ++i) {
            CHMIImage image(keys[i], &resources);
            image.load();
            image.draw(target, 0, 0, 8, 8);
        }
    }
    SDL_FreeSurface(target);
}

void packets(char **paths, int count)
{
    for (int i = 0; i < count; ++i) {
        auto resources = std::make_unique<CResManage>(paths[i]);
        char *data = nullptr;
        std::uint32_t size = 0;
        resources->readEntry("none.png", &data, &size);
        char *seven = nullptr;
        if (resources->readEntry("7.png", &seven, &size))
            resources->releaseEntry(seven);
        CHMIImage("7", resources.get()).isNull();
        CHMIImage("icons\\none.png", resources.get()).isNull();
        // Read and not given back: the array is freed, as an array, once
        // the reader has gone.
        char *leaked = nullptr;
        resources->readEntry("8.png", &leaked, &size);
        resources.reset();
        delete[] leaked;
    }
}

void font(const char *copy, const char *regular)
{
    expect(CFontRegistry::setFontFile(copy), "the copy is chosen");
    expect(std::remove(copy) == 0, "the copy is removed");
    CFontSpec face;
    zt_int32 width = -1;
    face.pixelSize = 31;
    expect(!CFontRegistry::textSize("text", face, &width, nullptr), "no text is measured at 31");
    face.pixelSize = 32;
    expect(!CFontRegistry::textSize("text", face, &width, nullptr), "no text is measured at 32");
    expect(width == 0, "the width is 0");
    expect(CFontRegistry::setFontFile(regular), "the font file is chosen again");
    expect(CFontRegistry::textSize("text", face, &width, nullptr), "the text is measured again");
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "images" && argc >= 3)
        images(argv[2], argv + 3, argc - 3);
    else if (mode == "packets")
        packets(argv + 2, argc - 2);
    else if (mode == "font" && argc == 4)
        font(argv[2], argv[3]);
    else
        return 2;
    return failures == 0 ? 0 : 1;
}
