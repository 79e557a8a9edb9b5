// Time of Formloom::load() over an XML description of 1000 widgets, 5000
// plain properties and 500 connections in four form files, against a floor
// in the same run: pugixml parsing and walking the same files plus making
// the same objects, properties and connections directly in code. Both
// sides include releasing the objects (the loader's destructor, and the
// floor's own release through the class factory). Before timing, both are
// checked to build what the description says, so neither can get faster
// by doing less. The last line gives the ratio of the two.
#include "bench/formloom/benchdescription.h"
#include "bench/formloom/benchdirectory.h"
#include "bench/formloom/floorload.h"
#include "bench/formloom/timereporter.h"

#include "platform/basalt/multibytestring.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The names under which the benchmarks are registered and by which printRatio finds their times
// again, so both places must use these constants.
const char *const kLoadName = "FormloomLoad";
const char *const kFloorName = "Floor";

// What the loader built, against the model; empty when all is there.
std::string checkLoader(const flbench::Description &description, const std::string &configPath)
{
    ZT::Formloom loader(configPath.c_str());
    if (!loader.load())
        return "load() gave false";
    ZT::CObjectManager *objects = loader.objectManager();
    for (const flbench::WidgetSpec &widget : description.widgets) {
        ZT::CObject *object = objects->findObject(widget.name.c_str());
        if (object == nullptr)
            return widget.name + " was not made";
        if (std::strcmp(object->className(), widget.className.c_str()) != 0)
            return widget.name + " is a " + object->className();
        // A form must have no parent at all, so null is the expected value for it and not a lookup
        // to skip.
        ZT::CObject *parent =
            widget.parent < 0
                ? nullptr
                : objects->findObject(description.widgets[static_cast<std::size_t>(widget.parent)].name.c_str());
        if (object->parent() != parent)
            return widget.name + " has the wrong parent";
        for (const flbench::PropertySpec &p : widget.properties) {
            // Compares as text, so a value must survive the way from the file into the typed
            // property and back: a height of 480 must read 480 again, and a bool true or false.
            if (object->property(p.name.c_str()).toString() != p.value)
                return widget.name + "." + p.name + " is not " + p.value;
        }
    }
    // addForm marks only the first form of the whole description as active, and its panel is
    // widget 0.
    if (static_cast<ZT::CObject *>(loader.getActiveForm()) != objects->findObject(description.widgets[0].name.c_str()))
        return "the active form is not " + description.widgets[0].name;
    for (const flbench::ConnectionSpec &c : description.connections) {
        ZT::CObject *sender = objects->findObject(description.widgets[static_cast<std::size_t>(c.sender)].name.c_str());
        ZT::CObject *receiver =
            objects->findObject(description.widgets[static_cast<std::size_t>(c.receiver)].name.c_str());
        // The result of disconnect serves as the proof that the connection was there. The check
        // thus takes the connections apart as it goes, which does no harm because this loader is
        // used for nothing else.
        if (!ZT::CObject::disconnect(sender, c.signalArgument.c_str(), receiver, c.memberArgument.c_str()))
            return "a connection from " + description.widgets[static_cast<std::size_t>(c.sender)].name + " is missing";
    }
    return std::string();
}

void loadBenchmark(benchmark::State &state, const flbench::Description &description, const std::string &configPath)
{
    // Converted once outside the loop, so that the conversion is not part of the measured time.
    const ZT::CMultiByteString path(configPath.c_str());
    for (auto _ : state) {
        // A fresh loader each time; its destructor releases the objects.
        ZT::Formloom loader(path);
        // SkipWithError only marks the run as failed and does not leave the loop, so the break is
        // needed.
        if (!loader.load()) {
            state.SkipWithError("load() gave false");
            break;
        }
    }
    // Counts widgets as items, so the rate printed is widgets per second; the floor counts the
    // same way and the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(description.widgets.size()));
}

void floorBenchmark(benchmark::State &state, const flbench::Description &description, const std::string &directory)
{
    for (auto _ : state) {
        const flbench::FloorResult result = flbench::floorLoad(description, directory);
        // checkLoader and the first floor run in main cover one load only; this catches a step
        // that fails during the timed repeats.
        if (result.failures != 0) {
            state.SkipWithError("the floor failed");
            break;
        }
        // Makes the checksum count as used, so the compiler must keep the walk that computes it.
        benchmark::DoNotOptimize(result.checksum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(description.widgets.size()));
}

void printRatio(const flbench::TimeReporter &reporter, std::ostream &out)
{
    flbench::TimeReporter::Time load;
    flbench::TimeReporter::Time floor;
    // A filter on the command line can leave out one of the two benchmarks. There is then no ratio
    // to compute, and the line says so instead of dividing.
    if (!reporter.timeOf(kLoadName, load) || !reporter.timeOf(kFloorName, floor)) {
        out << "load/floor ratio: not measured (both benchmarks must run)\n";
        return;
    }
    // Real time decides: 6 ms against 4 ms gives 1.50 and is met, and exactly 2.00 is still met.
    // The ratio of cpu times is printed for information only.
    const double ratio = load.real / floor.real;
    char line[256];
    std::snprintf(line, sizeof line,
                  "load/floor ratio: %.2f (real time %.3f ms / %.3f ms; cpu time ratio %.2f); goal within 2x: %s\n",
                  ratio, load.real, floor.real, load.cpu / floor.cpu, ratio > 2.0 ? "OVER" : "met");
    out << line;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before Initialize, which takes the flags it knows out of argv. With a
    // machine-readable format on stdout, the description line and the ratio go to stderr so that
    // they do not mix with it.
    const bool toStderr = flbench::machineFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Lives until main returns, so the files are there for the checks and for every timed load,
    // and are removed on the early returns too.
    const flbench::BenchDirectory directory("formloom_bench");
    if (directory.path().empty()) {
        std::cerr << "formloom_bench: no temporary directory could be made\n";
        return 1;
    }
    const flbench::Description description = flbench::makeDescription();
    if (!flbench::writeDescription(description, directory.path())) {
        std::cerr << "formloom_bench: the description files could not be written\n";
        return 1;
    }
    const std::string configPath = directory.path() + "/" + flbench::kConfigName;

    const std::string problem = checkLoader(description, configPath);
    if (!problem.empty()) {
        std::cerr << "formloom_bench: the loader did not build the description: " << problem << "\n";
        return 1;
    }
    // One untimed run of the floor, so that a failing step ends the program with its count before
    // anything is measured.
    const flbench::FloorResult floor = flbench::floorLoad(description, directory.path());
    if (floor.failures != 0) {
        std::cerr << "formloom_bench: the floor failed " << floor.failures << " steps\n";
        return 1;
    }
    (toStderr ? std::cerr : std::cout) << "description: " << description.widgets.size() << " widgets, "
                                       << description.propertyCount() << " properties, "
                                       << description.connections.size() << " connections in "
                                       << description.files.size() << " form files\n";

    // Both benchmarks get the same description and read the same files: the loader starts from the
    // configuration's path, the floor from the directory. Both report in milliseconds, the unit
    // printRatio writes.
    benchmark::RegisterBenchmark(kLoadName, loadBenchmark, description, configPath)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kFloorName, floorBenchmark, description, directory.path())
        ->Unit(benchmark::kMillisecond);

    flbench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Can only come after the run, as the reporter has no times before it. A ratio over the goal
    // is printed but does not change the exit code.
    printRatio(reporter, toStderr ? std::cerr : std::cout);
    benchmark::Shutdown();
    return 0;
}
