#ifndef BASALT_SYSTEM_TESTS_SLIDEPLAYER_H
#define BASALT_SYSTEM_TESTS_SLIDEPLAYER_H

// A thread class with meta-object code, shaped like the loader's startup
// flash: properties given by name, a run() that decodes images one after
// another, draws each to the screen and holds it for at least switchtime.

#include "platform/basalt/image.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/thread.h"
#include "platform/basalt/time.h"

#include <cstdint>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace systemtest {

class CSlidePlayer : public CThread
{
    ZT_OBJECT
    ZT_PROPERTY(zt_uint16 switchtime WRITE setSwitchtime)
    ZT_PROPERTY(zt_uint16 screenWidth WRITE setscreenWidth)
    ZT_PROPERTY(zt_uint16 screenHeight WRITE setscreenHeight)

public:
    std::vector<std::vector<std::uint8_t> > slides;
    zt_uint32 switchtime = 0;
    zt_uint32 screenWidth = 0;
    zt_uint32 screenHeight = 0;
    std::vector<zt_uint32> shownFor;
    int decodeFailures = 0;

    ~CSlidePlayer() { wait(); }

    void setSwitchtime(unsigned int value) { switchtime = value; }
    void setscreenWidth(unsigned int value) { screenWidth = value; }
    void setscreenHeight(unsigned int value) { screenHeight = value; }

protected:
    int run();
};

// Bodies stand outside the class: xocwin ends a declaration at its first
// ';' and a section at the first '}'.
inline int CSlidePlayer::run()
{
    for (const std::vector<std::uint8_t> &bytes : slides) {
        CTime time;
        time.start();
        CImage image(bytes.data(), static_cast<zt_uint32>(bytes.size()));
        if (image.isNull())
            ++decodeFailures;
        zt_blitSurface(zt_getScreen(), image.getSurface(), 0, 0, 0, 0,
                       static_cast<zt_uint16>(image.width()), static_cast<zt_uint16>(image.height()));
        zt_updateScreen(0, 0, screenWidth, screenHeight);
        const zt_uint32 elapsed = time.elapsed();
        if (elapsed < switchtime)
            CThread::sleep(switchtime - elapsed);
        shownFor.push_back(time.elapsed());
    }
    return static_cast<int>(shownFor.size());
}

} // namespace systemtest

#endif
