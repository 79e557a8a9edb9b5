// The loader's times on generated screens of 10, 100, 1 000 and 10 000
// widgets (see screendescription.h), each system measured side by side in
// the same run, in rounds that take turns (the median of the rounds):
//
//   xml        Formloom::load() of the XML description
//   floor      pugixml parsing and walking the same files, plus the same
//              objects made in code
//   code       the same objects made in code alone: through the class
//              factory, setProperty by name and connect by text, the
//              calls the loader must make, with the packet's resource
//              manager for the special values and images
//   compact    Formloom::loadEx() of the compact twin (up to 1 000
//              widgets), whose flash description is empty
//
// and the same with the example's startup flash (four frames from the
// packet, on a clock that never waits): xml+flash plays it on the loading
// thread, compact+flash on the flash thread, code+flash makes it in code
// and plays it on the calling thread. Every load and release is timed.
// Before timing, each load is checked to build the description. Each
// ratio is printed beside its goal.
//
// --smoke: the smallest screens, one round of one iteration (a test).
// --sizes a,b,...: the sizes to run; --systems a,b,...: only those (for a
// profile); --rounds n (7); --min-ms m (20), the least time of one
// system's turn in a round.
#include "bench/formloom/benchdirectory.h"
#include "bench/formloom/currentdirectory.h"
#include "bench/formloom/floorload.h"
#include "bench/formloom/screendescription.h"

#include "platform/basalt/multibytestring.h"
#include "platform/basalt/object.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/timesource.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The clock of the flash: every wait over at once.
class InstantClock : public ZT::ITimeSource
{
public:
    // Time stands still between sleeps, so code that polled this clock without ever sleeping would
    // wait forever.
    ZT::zt_uint64 nowMilliseconds() override { return m_now; }
    // Adds the wait to m_now and returns at once: starting from 1, a sleep of 40 leaves the clock
    // at 41, and a caller that compares times before and after sees the full 40 ms gone although
    // no real time was spent.
    void sleepMilliseconds(ZT::zt_uint32 milliseconds) override { m_now += milliseconds; }

private:
    ZT::zt_uint64 m_now = 1;
};

// The defaults are a full run. minMilliseconds sets how often a system is repeated within a round;
// at zero or below it runs once a round.
struct Options {
    std::vector<int> sizes = {10, 100, 1000, 10000};
    int rounds = 7;
    double minMilliseconds = 20;
    bool smoke = false;
    std::vector<std::string> only; // the systems to run, all when empty
};

// Reads the arguments from left to right, a later one overriding an earlier one. False means the
// usage text should be shown: an unknown argument, a last option without its value, a bad number
// or no sizes.
bool parseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Sets three options at once, so its place matters: "--smoke --rounds 3" does three
        // rounds, while "--rounds 3 --smoke" does one.
        if (arg == "--smoke") {
            options.smoke = true;
            options.sizes = {10};
            options.rounds = 1;
            options.minMilliseconds = 0;
        } else if (arg == "--sizes" && i + 1 < argc) {
            options.sizes.clear();
            for (const char *p = argv[++i]; *p != '\0';) {
                char *end = nullptr;
                const long size = std::strtol(p, &end, 10);
                // end == p means that no digit was read. strtol clamps a number too big for long,
                // so the range test refuses that as well.
                if (end == p || size < 1 || size > 100000)
                    return false;
                options.sizes.push_back(static_cast<int>(size));
                // Steps over the comma, or stays on the terminator to end the loop. Any other
                // character after the number is refused on the next line, so "10x" fails while
                // "10,100" gives two sizes.
                p = *end == ',' ? end + 1 : end;
                if (*end != ',' && *end != '\0')
                    return false;
            }
        } else if (arg == "--systems" && i + 1 < argc) {
            std::string list = argv[++i];
            // Without a further comma, find gives npos and min turns it into the list's length, so
            // the last name is taken whole and start passes the end. For "xml,code": comma 3 gives
            // "xml", start becomes 4, comma 8 gives "code", start becomes 9 and the loop ends.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                options.only.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (arg == "--rounds" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, which the next test refuses. At least one
            // round must remain, since the median is read from the samples.
            options.rounds = std::atoi(argv[++i]);
            if (options.rounds < 1)
                return false;
        } else if (arg == "--min-ms" && i + 1 < argc) {
            // Text that is no number becomes 0 here and is accepted: it means one iteration a
            // round.
            options.minMilliseconds = std::atof(argv[++i]);
        } else {
            return false;
        }
    }
    // An empty value after --sizes clears the defaults and adds nothing, which is refused here.
    return !options.sizes.empty();
}

using flbench::CurrentDirectory;

// Chooses both the loader's entry point and how its objects are found again: by name after XML, by
// index as id after compact.
enum class Path { Xml, Compact };

// What a load made against the model; empty when all is there. Plain
// values are read back as text, resources as a pointer that is set.
std::string checkLoad(const flbench::Description &description, const std::string &config, Path path)
{
    ZT::Formloom loader(config.c_str());
    if (!(path == Path::Xml ? loader.load() : loader.loadEx()))
        return "the load gave false";
    ZT::CObjectManager *manager = loader.objectManager();
    // All the objects are collected before any is checked, so that a parent can be compared by
    // pointer wherever it stands in the description.
    std::vector<ZT::CObject *> objects;
    for (std::size_t i = 0; i < description.widgets.size(); ++i)
        objects.push_back(path == Path::Xml ? manager->findObject(description.widgets[i].name.c_str())
                                            : manager->findObjectAt(std::to_string(i).c_str()));
    for (std::size_t i = 0; i < description.widgets.size(); ++i) {
        const flbench::WidgetSpec &widget = description.widgets[i];
        ZT::CObject *object = objects[i];
        if (object == nullptr)
            return widget.name + " was not made";
        if (std::strcmp(object->className(), widget.className.c_str()) != 0)
            return widget.name + " is a " + object->className();
        // A negative parent index stands for no parent, and the object's parent must then be null.
        if (object->parent() != (widget.parent < 0 ? nullptr : objects[static_cast<std::size_t>(widget.parent)]))
            return widget.name + " has the wrong parent";
        for (const flbench::PropertySpec &p : widget.properties) {
            const ZT::CZTVariant value = object->property(p.name.c_str());
            // A negative resourceType marks a plain value, whose text must match exactly. For the
            // others the description holds no pointer to compare with, so it is enough that the
            // value is a pointer and not null.
            if (p.resourceType < 0 && value.toString() != p.value)
                return widget.name + "." + p.name + " is not " + p.value;
            bool isPointer = false;
            if (p.resourceType >= 0 && (value.toPointer(&isPointer) == nullptr || !isPointer))
                return widget.name + "." + p.name + " was not set";
        }
    }
    // The model's active form is its first widget, so the description must hold at least one.
    if (static_cast<ZT::CObject *>(loader.getActiveForm()) != objects[0])
        return "the active form is not " + description.widgets[0].name;
    for (const flbench::ConnectionSpec &c : description.connections) {
        // Taking a connection away is the test for it: false means there was none to remove. The
        // loader is local to this check, so the loads timed later keep their connections.
        if (!ZT::CObject::disconnect(objects[static_cast<std::size_t>(c.sender)], c.signalArgument.c_str(),
                                     objects[static_cast<std::size_t>(c.receiver)], c.memberArgument.c_str()))
            return "a connection from " + description.widgets[static_cast<std::size_t>(c.sender)].name + " is missing";
    }
    return std::string();
}

// One way of making the screens, with its measurements. The warm-up sets iterations, the rounds
// add to samples, and the median is filled in once the rounds are over.
struct System {
    System(const std::string &systemName, std::function<bool()> body) : name(systemName), run(std::move(body)) {}

    std::string name;
    std::function<bool()> run;
    int iterations = 1;
    std::vector<double> samples; // milliseconds per iteration, one a round
    double median = 0;
};

// Gives the mean time of one run in milliseconds. It stops at the first failure but still divides
// by the full count, so the result means something only while ok is true. If ok is false on entry,
// nothing runs. iterations must not be 0.
double millisecondsOf(const std::function<bool()> &run, int iterations, bool &ok)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations && ok; ++i)
        ok = run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / iterations;
}

struct Goal {
    const char *label;
    const char *over;
    const char *under;
    double limit; // the ratio must be at most this
};

// Writes the files of one size, checks the loads, then times the systems and prints them. It gives
// the medians in milliseconds by system name. On failure ok becomes false and the map is empty, so
// the caller must look at ok first.
std::map<std::string, double> measureSize(int size, const std::string &root, const Options &options, bool &ok)
{
    std::map<std::string, double> times;
    const flbench::Description description = flbench::makeScreens(size);
    const flbench::FlashSpec flash = flbench::exampleFlash();
    const std::string directory = root + "/" + std::to_string(size);
    std::error_code error;
    std::filesystem::create_directories(directory + "/res", error);
    std::filesystem::copy_file(ZT_SCREENS_BENCH_PACK, directory + "/res/" + flbench::kPacketName, error);
    flbench::ScreenFiles files;
    std::string problem;
    // A file system error skips the writing, so problem stays empty and the message carries no
    // detail.
    if (error || !flbench::writeScreens(description, flash, directory, files, problem)) {
        std::cerr << "formloom_screens_bench: the files of " << size << " widgets could not be written"
                  << (problem.empty() ? "" : ": ") << problem << "\n";
        ok = false;
        return times;
    }
    // Lives until the function returns, so that the checks and the timed runs share the same
    // current directory.
    const CurrentDirectory here(directory);
    if (!here.ok()) {
        std::cerr << "formloom_screens_bench: the current directory cannot be set\n";
        ok = false;
        return times;
    }
    // The configurations checked here are the ones timed below. The pointers lead into files,
    // which outlives the checks.
    struct Check {
        const std::string *config;
        Path path;
        const char *name;
    } checks[] = {{&files.xmlConfig, Path::Xml, "xml"},
                  {&files.xmlFlashConfig, Path::Xml, "xml+flash"},
                  {&files.compactConfig, Path::Compact, "compact"},
                  {&files.compactFlashConfig, Path::Compact, "compact+flash"}};
    for (const Check &check : checks) {
        // Larger sizes may have no compact twin; the compact systems are then left out below too,
        // and their ratios are not printed.
        if (check.path == Path::Compact && !files.compact)
            continue;
        problem = checkLoad(description, *check.config, check.path);
        if (!problem.empty()) {
            std::cerr << "formloom_screens_bench: " << size << " widgets, " << check.name << ": " << problem << "\n";
            ok = false;
            return times;
        }
    }

    const std::string pack = directory + "/res/" + flbench::kPacketName;
    // Converted once, ahead of the timing, so that the conversion is not counted as loading.
    const ZT::CMultiByteString xmlConfig(files.xmlConfig.c_str());
    const ZT::CMultiByteString xmlFlashConfig(files.xmlFlashConfig.c_str());
    const ZT::CMultiByteString compactConfig(files.compactConfig.c_str());
    const ZT::CMultiByteString compactFlashConfig(files.compactFlashConfig.c_str());
    // The three plans share the packet. The first also names the directory and the XML
    // configuration to parse, and codeFlash alone points to a flash.
    flbench::ScreenFloorPlan floor{directory, "config.xml", "", pack, nullptr};
    flbench::ScreenFloorPlan code{"", "", "", pack, nullptr};
    flbench::ScreenFloorPlan codeFlash{"", "", "", pack, &flash};
    // The loader is made and destroyed within the call, so the release of its objects falls inside
    // the measured time.
    const auto load = [](const ZT::CMultiByteString &config, Path path) {
        ZT::Formloom loader(config);
        return path == Path::Xml ? loader.load() : loader.loadEx();
    };
    // The order here is the order of turns within a round and of the printed lines. The lambdas
    // hold references to the locals above, so the systems must not outlive this function.
    std::vector<System> systems;
    systems.push_back({"xml", [&] { return load(xmlConfig, Path::Xml); }});
    systems.push_back({"floor", [&] { return flbench::screensFloor(description, floor).failures == 0; }});
    systems.push_back({"code", [&] { return flbench::screensFloor(description, code).failures == 0; }});
    if (files.compact)
        systems.push_back({"compact", [&] { return load(compactConfig, Path::Compact); }});
    systems.push_back({"xml+flash", [&] { return load(xmlFlashConfig, Path::Xml); }});
    systems.push_back({"code+flash", [&] { return flbench::screensFloor(description, codeFlash).failures == 0; }});
    if (files.compact)
        systems.push_back({"compact+flash", [&] { return load(compactFlashConfig, Path::Compact); }});

    // A name that matches no system is not reported; it simply selects nothing. Leaving out one
    // side of a ratio also drops that ratio from the end of the printout.
    if (!options.only.empty()) {
        systems.erase(std::remove_if(systems.begin(), systems.end(),
                                     [&](const System &system) {
                                         return std::find(options.only.begin(), options.only.end(), system.name) ==
                                                options.only.end();
                                     }),
                      systems.end());
    }
    // One run each to warm up and to set each system's iterations.
    for (System &system : systems) {
        const double once = millisecondsOf(system.run, 1, ok);
        if (!ok) {
            std::cerr << "formloom_screens_bench: " << size << " widgets, " << system.name << " failed\n";
            return times;
        }
        // Enough runs to fill the least time, judged by the single run above: with 20 ms, a run of
        // 0.5 ms gives 40 iterations, and one of 30 ms gives 0, raised to 1. The floor of 0.001 ms
        // keeps the division from zero and the count at about 20000 for 20 ms.
        system.iterations = options.minMilliseconds <= 0
                                ? 1
                                : std::max(1, static_cast<int>(options.minMilliseconds / std::max(once, 1e-3)));
    }
    // The rounds are the outer loop, so a slow spell of the machine is spread over the systems
    // instead of falling on one of them.
    for (int round = 0; round < options.rounds; ++round) {
        for (System &system : systems) {
            system.samples.push_back(millisecondsOf(system.run, system.iterations, ok));
            if (!ok) {
                std::cerr << "formloom_screens_bench: " << size << " widgets, " << system.name << " failed\n";
                return times;
            }
        }
    }
    std::printf("%d widgets (%zu properties, %zu connections, %zu form files)\n", size, description.propertyCount(),
                description.connections.size(), description.files.size());
    for (System &system : systems) {
        std::vector<double> sorted = system.samples;
        std::sort(sorted.begin(), sorted.end());
        // With 7 rounds this is index 3, the fourth smallest. An even number takes the upper of
        // the two middle ones: index 2 of 4.
        system.median = sorted[sorted.size() / 2];
        times[system.name] = system.median;
        // Milliseconds become microseconds a widget: a median of 2 ms for 1000 widgets is 2 us.
        std::printf("  %-14s %10.4f ms  %8.3f us a widget  (%d iterations a round, rounds %.4f..%.4f)\n",
                    system.name.c_str(), system.median, 1000.0 * system.median / size, system.iterations,
                    sorted.front(), sorted.back());
    }
    return times;
}

// Prints over's time divided by under's, so below 1 means that over is the faster. Nothing is
// printed when either was not measured, and a null goal leaves out the verdict.
void printRatio(const char *label, int size, const std::map<std::string, double> &times, const char *over,
                const char *under, const double *goal)
{
    const auto a = times.find(over);
    const auto b = times.find(under);
    if (a == times.end() || b == times.end())
        return;
    const double ratio = a->second / b->second;
    std::printf("  %-34s %6d widgets: %6.2f", label, size, ratio);
    // The unrounded ratio is compared, so 1.304 prints as 1.30 and is still OVER a goal of 1.30.
    if (goal != nullptr)
        std::printf("   goal <= %.2f: %s", *goal, ratio <= *goal ? "met" : "OVER");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: formloom_screens_bench [--smoke] [--sizes a,b,...] [--systems a,b,...] [--rounds n] "
                     "[--min-ms m]\n";
        // Wrong usage exits with 2, a run that failed with 1.
        return 2;
    }
    InstantClock clock;
    // Set before the first load, so that no flash waits on real time. The clock is a local of main
    // and is taken out again at the end.
    ZT::zt_setTimeSource(&clock);
    // The mode has to be chosen before the screen is first asked for, on the next line.
    ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN);
    if (ZT::zt_getScreen() == nullptr) {
        std::cerr << "formloom_screens_bench: no screen could be made\n";
        return 1;
    }
    const flbench::BenchDirectory directory("formloom_screens_bench");
    if (directory.path().empty()) {
        std::cerr << "formloom_screens_bench: no temporary directory could be made\n";
        return 1;
    }
    // Keyed by size, so the ratios come out from the smallest size up, whatever order --sizes
    // gave.
    std::map<int, std::map<std::string, double>> times;
    for (int size : options.sizes) {
        bool ok = true;
        times[size] = measureSize(size, directory.path(), options, ok);
        // One failed size ends the whole run, without ratios for the sizes already measured.
        if (!ok)
            return 1;
    }
    const double within13 = 1.3;
    const double noSlower = 1.0;
    std::printf("ratios (medians of %d rounds)\n", options.rounds);
    // A goal is tied to certain sizes; at the others the ratio is printed without a verdict. A
    // ratio over its goal is only reported: the exit status stays 0.
    for (const auto &size : times) {
        const int n = size.first;
        printRatio("xml / floor (pugixml + code)", n, size.second, "xml", "floor",
                   n == 1000 || n == 10000 ? &within13 : nullptr);
        printRatio("xml / code", n, size.second, "xml", "code", nullptr);
        printRatio("compact / code", n, size.second, "compact", "code", n == 1000 ? &within13 : nullptr);
        printRatio("compact / xml", n, size.second, "compact", "xml", n == 10 ? &noSlower : nullptr);
        printRatio("compact+flash / code+flash", n, size.second, "compact+flash", "code+flash",
                   n == 1000 ? &within13 : nullptr);
        printRatio("compact+flash / xml+flash", n, size.second, "compact+flash", "xml+flash",
                   n == 10 ? &noSlower : nullptr);
    }
    ZT::zt_setTimeSource(nullptr);
    return 0;
}
