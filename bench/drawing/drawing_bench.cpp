// Drawing every form of the 10-, 100- and 1 000-widget screens with
// Vitrine's widgets against a floor that draws the same rectangles,
// frames, images and texts with direct SDL calls, off screen, in the same
// run; both leave the same pixels or the benchmark fails. Then the first
// frame of the 10-widget screen through the loader, beyond the load
// itself, against a trivial SDL program drawing one text: each a fresh
// process, interleaved. Medians of the rounds; each ratio is printed
// beside its goal. --quick: the smallest screen, one frame and one round
// of each (so the benchmark is built and run by the tests).
#include "bench/drawing/benchscreen.h"
#include "bench/drawing/floorscreen.h"
#include "bench/drawing/widgetscreen.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/resmanage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the
// first-frame programs inherit this environment.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Upper limits for widgets over floor. A ratio equal to the goal counts as met, and one above it
// prints OVER without failing the run.
const double kDrawingGoal = 1.2;
const double kFirstFrameGoal = 1.5;

// Takes a copy, so the caller's order of rounds survives the sort. The list must not be empty. An
// odd count gives the middle value; an even one the mean of the middle two, so 1, 2, 4, 9 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char *verdict(double ratio, double goal)
{
    return ratio <= goal ? "met" : "OVER";
}

// Copies row by row because pitch, the byte distance between rows, may exceed the width times
// four. The result is tightly packed, so an index maps straight to x and y. The surface must have
// 32-bit pixels.
std::vector<std::uint32_t> pixels(SDL_Surface *s)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)],
                    static_cast<const char *>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return out;
}

// SDL_FillRect respects the clip rectangle, so a clip left by an earlier drawer has to go first or
// part of the old frame would remain. Both sides start from this one colour, so an area that only
// one of them paints shows up as a difference.
void clear(SDL_Surface *s)
{
    SDL_SetClipRect(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x55, 0x00, 0x77));
}

// Empty when both sides leave the same pixels; else where they differ.
std::string comparePixels(SDL_Surface *screen, drawbench::WidgetScreen &widgets, drawbench::FloorScreen &floor)
{
    clear(screen);
    widgets.drawFrame();
    const std::vector<std::uint32_t> a = pixels(screen);
    clear(screen);
    floor.drawFrame();
    const std::vector<std::uint32_t> b = pixels(screen);
    std::size_t differing = 0;
    std::size_t first = 0;
    // The counter is raised only for unequal pixels, and its old value is 0 just once, which fixes
    // first at the earliest difference. On a screen 800 wide, index 1605 is reported as (5, 2).
    // The comparison covers all 32 bits, while the message masks off the top byte.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return std::string();
    char text[200];
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%zu, %zu): widgets %06x, floor %06x", differing,
                  first % static_cast<std::size_t>(screen->w), first / static_cast<std::size_t>(screen->w),
                  a[first] & 0xffffffu, b[first] & 0xffffffu);
    return text;
}

// Times the whole batch with one pair of clock readings, so the clock's own cost is spread over
// the frames. The divisor frames must be at least 1.
template <typename Draw> double millisecondsPerFrame(Draw draw, int frames)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i)
        draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

bool benchDrawing(int widgetCount, bool quick, SDL_Surface *screen, ZT::CResManage &resources)
{
    // FloorScreen keeps a reference to the model, so the model is declared first and destroyed
    // last.
    const drawbench::Screen model = drawbench::makeScreen(widgetCount);
    drawbench::WidgetScreen widgets(model, &resources);
    drawbench::FloorScreen floor(model, screen, ZT::CFontRegistry::defaultFontFile(), ZT_DRAWING_BENCH_IMAGE);
    if (!floor.ok()) {
        std::fprintf(stderr, "drawing_bench: the floor cannot open %s or %s\n", ZT::CFontRegistry::defaultFontFile(),
                     ZT_DRAWING_BENCH_IMAGE);
        return false;
    }
    // Pixels are compared before any timing: times for two different pictures would not be
    // comparable. This also draws one frame on each side ahead of the measured rounds.
    const std::string difference = comparePixels(screen, widgets, floor);
    if (!difference.empty()) {
        std::fprintf(stderr, "drawing_bench: FAILED at %d widgets: the widgets and the floor draw differently: %s\n",
                     widgetCount, difference.c_str());
        return false;
    }
    const auto drawWidgets = [&widgets] { widgets.drawFrame(); };
    const auto drawFloor = [&floor] { floor.drawFrame(); };
    // Rounds of about 20 ms of the floor each, the sides taking turns.
    int frames = 1;
    int rounds = 1;
    if (!quick) {
        // The first three frames only warm up and their time is dropped; the next three size the
        // batch. A floor frame of 0.5 ms gives 40 frames a round, one slower than 20 ms still
        // gives 1, and the 1e-3 bound prevents a division by zero and holds the batch to about
        // 20,000.
        millisecondsPerFrame(drawFloor, 3);
        const double floorFrame = millisecondsPerFrame(drawFloor, 3);
        frames = std::max(1, static_cast<int>(20.0 / std::max(floorFrame, 1e-3)));
        rounds = 15;
    }
    std::vector<double> widgetTimes;
    std::vector<double> floorTimes;
    // Swapping who goes first keeps a drift in machine speed, or what one side leaves in the
    // caches, from always favouring the same side.
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            widgetTimes.push_back(millisecondsPerFrame(drawWidgets, frames));
            floorTimes.push_back(millisecondsPerFrame(drawFloor, frames));
        } else {
            floorTimes.push_back(millisecondsPerFrame(drawFloor, frames));
            widgetTimes.push_back(millisecondsPerFrame(drawWidgets, frames));
        }
    }
    const double w = median(widgetTimes);
    const double f = median(floorTimes);
    std::printf("drawing, %4d widgets in %zu forms: widgets %.4f ms, floor %.4f ms a frame; widgets/floor %.2f "
                "(goal <= %.1f: %s)\n",
                widgetCount, model.forms.size(), w, f, w / f, kDrawingGoal, verdict(w / f, kDrawingGoal));
    std::fflush(stdout);
    return true;
}

// The flush belongs to the result: a failed write may surface only when the buffer is emptied. A
// file that could not be opened also yields false, as the stream is already in a failed state.
bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

// Runs program with its arguments; its printed frame time less the time
// just before it was started, less the load it reports, in milliseconds.
// Negative when it fails.
double firstFrameCost(const std::vector<std::string> &command)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the pipe's write end becomes standard output
    // first, and then both original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char *> argv;
    // These pointers lead into the strings of command, which must stay alive and unchanged until
    // the spawn has returned. The first string is used as a path, with no PATH search.
    for (const std::string &arg : command)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    // Read after the arguments are ready, so that only process start and the program's own work
    // are counted. The children print the same monotonic clock, which makes the values comparable
    // across processes.
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the parent's write end, read would never report end of file and the loop
    // below would hang.
    close(out[1]);
    std::string printed;
    char buffer[256];
    ssize_t n = 0;
    // Drains the pipe before waiting, so a child cannot block on a full pipe while the parent
    // waits for its exit. A failed spawn skips the loop.
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // The order of the tests matters: after a failed spawn pid names no child, so waitpid must not
    // be reached.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    long long frame = 0;
    long long load = 0;
    if (std::sscanf(printed.c_str(), "%lld %lld", &frame, &load) != 2)
        return -1;
    // In nanoseconds until the last division. Started at 1,000,000,000 with the frame at
    // 1,030,000,000 and a load of 12,000,000, the cost is 18 ms.
    const long long started = static_cast<long long>(start.tv_sec) * 1000000000LL + start.tv_nsec;
    return static_cast<double>(frame - started - load) / 1e6;
}

bool benchFirstFrame(bool quick)
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/drawing_bench.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "drawing_bench: no temporary directory\n");
        return false;
    }
    const std::filesystem::path dir(pattern);
    std::error_code error;
    // The calls share one error code, each overwriting the last, so the test below sees the copy's
    // result. A missing directory is still noticed, since the copy into res or a write into hmi
    // then fails.
    std::filesystem::create_directories(dir / "hmi", error);
    std::filesystem::create_directories(dir / "res", error);
    std::filesystem::copy_file(ZT_DRAWING_BENCH_PACK, dir / "res" / "example.pak", error);
    const bool written = !error && writeText((dir / "hmi" / "main.xml").string(),
                                             drawbench::configXml("example.pak", "forms.xml")) &&
                         writeText((dir / "hmi" / "forms.xml").string(), drawbench::formXml(drawbench::makeScreen(10)));
    bool ok = written;
    if (!written)
        std::fprintf(stderr, "drawing_bench: the 10-widget description could not be written in %s\n", pattern);
    const std::vector<std::string> widgets = {ZT_DRAWING_FIRSTFRAME, dir.string()};
    const std::vector<std::string> floor = {ZT_DRAWING_FIRSTFRAME_FLOOR, ZT::CFontRegistry::defaultFontFile()};
    std::vector<double> widgetCosts;
    std::vector<double> floorCosts;
    const int rounds = quick ? 1 : 31;
    for (int r = 0; ok && r < rounds; ++r) {
        const bool widgetsFirst = r % 2 == 0;
        const double a = firstFrameCost(widgetsFirst ? widgets : floor);
        const double b = firstFrameCost(widgetsFirst ? floor : widgets);
        // Leaves the loop instead of the function, so that the temporary directory is still
        // removed below.
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "drawing_bench: FAILED: a first-frame program failed\n");
            ok = false;
            break;
        }
        // a and b are in running order; this puts them back under the side they belong to.
        widgetCosts.push_back(widgetsFirst ? a : b);
        floorCosts.push_back(widgetsFirst ? b : a);
    }
    std::filesystem::remove_all(dir, error);
    if (!ok)
        return false;
    const double w = median(widgetCosts);
    const double f = median(floorCosts);
    std::printf("first frame of 10 widgets beyond the load: %.3f ms, one text by SDL: %.3f ms; ratio %.2f "
                "(goal <= %.1f: %s)\n",
                w, f, w / f, kFirstFrameGoal, verdict(w / f, kFirstFrameGoal));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            std::fprintf(stderr, "usage: drawing_bench [--quick]\n");
            return 2;
        }
    }
    ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN);
    SDL_Surface *screen = ZT::zt_getScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "drawing_bench: no screen\n");
        return 1;
    }
    // Lives in main so that it outlasts the WidgetScreen objects, which are given its address.
    ZT::CResManage resources(ZT_DRAWING_BENCH_PACK);
    if (!resources.isOpen()) {
        std::fprintf(stderr, "drawing_bench: cannot open %s\n", ZT_DRAWING_BENCH_PACK);
        return 1;
    }
    const std::vector<int> sizes = quick ? std::vector<int>{10} : std::vector<int>{10, 100, 1000};
    // Stops at the first size that fails. Exit status is 2 for bad arguments and 1 for a failure;
    // a missed goal still ends with 0.
    for (int size : sizes)
        if (!benchDrawing(size, quick, screen, resources))
            return 1;
    return benchFirstFrame(quick) ? 0 : 1;
}
