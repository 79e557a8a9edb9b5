// The first frame of a 10-widget screen through the loader, as an
// application makes it: run in the directory given, it loads
// hmi/main.xml off screen and shows the active form. Prints the
// monotonic clock at the end of that first frame and the time the load
// itself took, both in nanoseconds, for drawing_bench to subtract from
// the time since it started this process.
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/screen.h"
#include "src/navi/formloom/hmi.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

long long now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: drawing_firstframe DIRECTORY (holding hmi/main.xml and res/)\n");
        return 2;
    }
    ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN);
    ZT::CHMI hmi(ZT::CMultiByteString("hmi/main.xml"));
    const long long loadStart = now();
    const bool loaded = hmi.load();
    const long long loadEnd = now();
    if (!loaded) {
        std::fprintf(stderr, "drawing_firstframe: the description did not load\n");
        return 1;
    }
    hmi.show();
    const long long frame = now();
    if (ZT::zt_getLastScreenUpdate().count == 0) {
        std::fprintf(stderr, "drawing_firstframe: show() drew nothing\n");
        return 1;
    }
    std::printf("%lld %lld\n", frame, loadEnd - loadStart);
    return 0;
}
