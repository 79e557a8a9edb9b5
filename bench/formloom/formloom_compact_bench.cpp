// The compact loader, Formloom::loadEx(), beside the XML loader,
// Formloom::load(), over the same screens: 1000 widgets, 5000 plain
// properties and 500 connections in four form files, written once in XML
// (objects by name) and once as compact text (the same objects by id).
// Each is loaded twice: with every object a cheap CBenchItem, whose
// properties and channel do nothing, so that the readers are what is
// measured; and with the widget classes themselves. Beside them, the same
// objects made in code, which no reader can undercut.
//
// Before timing, every load is checked to build the model (objects,
// classes, parents, properties read back, active form, connections) and
// the two paths to build the same objects; then the allocations of one
// load of each are counted. The last lines give the XML/compact ratios.
#include "bench/formloom/allocationcount.h"
#include "bench/formloom/benchdescription.h"
#include "bench/formloom/benchdirectory.h"
#include "bench/formloom/benchitem.h"
#include "bench/formloom/currentdirectory.h"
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
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

enum class Path { Xml, Compact };

const char *nameOf(Path path)
{
    return path == Path::Xml ? "Xml" : "Compact";
}

// The goal of the readers' benchmark: the compact path at least this many
// times as fast as the XML path with cheap objects.
const double kSpeedUpGoal = 3.0;

// The description as one set of classes writes it, on disk in a directory
// of its own: the XML files and their compact twin.
struct Variant {
    std::string name;  // in benchmark names
    std::string label; // in the printout
    flbench::Description description;
    std::string directory;
    bool cheap;

    std::string configPath(Path path) const
    {
        return directory + "/" + (path == Path::Xml ? flbench::kConfigName : flbench::kCompactConfigName);
    }
};

using flbench::CurrentDirectory;

bool runLoad(ZT::Formloom &loader, Path path)
{
    return path == Path::Xml ? loader.load() : loader.loadEx();
}

// What a load made, by widget index: looked up by name after the XML
// path and by id after the compact one.
std::vector<ZT::CObject *> objectsOf(const ZT::Formloom &loader, const flbench::Description &description, Path path)
{
    std::vector<ZT::CObject *> objects;
    for (std::size_t i = 0; i < description.widgets.size(); ++i) {
        ZT::CObjectManager *manager = loader.objectManager();
        objects.push_back(path == Path::Xml ? manager->findObject(description.widgets[i].name.c_str())
                                            : manager->findObjectAt(std::to_string(i).c_str()));
    }
    return objects;
}

std::string indexText(const std::vector<ZT::CObject *> &objects, const ZT::CObject *object)
{
    if (object == nullptr)
        return "-";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] == object)
            return std::to_string(i);
    }
    return "?";
}

// One line per object, of what can be read back from it: what the two
// paths must agree on.
std::vector<std::string> snapshot(const flbench::Description &description, const std::vector<ZT::CObject *> &objects)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ZT::CObject *object = objects[i];
        if (object == nullptr) {
            lines.push_back("missing");
            continue;
        }
        std::string line = std::string(object->className()) + " parent " + indexText(objects, object->parent());
        for (const flbench::PropertySpec &p : description.widgets[i].properties)
            line += " " + p.name + "=" + object->property(p.name.c_str()).toString();
        line += " children " + std::to_string(object->children().size());
        lines.push_back(line);
    }
    return lines;
}

// What the load made against the model; empty when all is there.
std::string checkObjects(const flbench::Description &description, const std::vector<ZT::CObject *> &objects,
                         const ZT::CObject *activeForm)
{
    const ZT::CObject *expectedActive = nullptr;
    for (std::size_t i = 0; i < description.widgets.size(); ++i) {
        const flbench::WidgetSpec &widget = description.widgets[i];
        ZT::CObject *object = objects[i];
        if (object == nullptr)
            return widget.name + " was not made";
        if (std::strcmp(object->className(), widget.className.c_str()) != 0)
            return widget.name + " is a " + object->className();
        const ZT::CObject *parent = widget.parent < 0 ? nullptr : objects[static_cast<std::size_t>(widget.parent)];
        if (object->parent() != parent)
            return widget.name + " has the wrong parent";
        for (const flbench::PropertySpec &p : widget.properties) {
            if (object->property(p.name.c_str()).toString() != p.value)
                return widget.name + "." + p.name + " is not " + p.value;
        }
        // Only a widget can become the active form.
        if (widget.active && expectedActive == nullptr && object->inherits("CWidget"))
            expectedActive = object;
    }
    if (activeForm != expectedActive)
        return "the active form is not the model's";
    return std::string();
}

// The model's connections, and no others on cheap objects (widgets may
// connect their own parts). Cheap senders emit clicked() once each first,
// which must reach update() of each receiver as often as the model says.
// Takes the connections away.
std::string checkConnections(const flbench::Description &description, const std::vector<ZT::CObject *> &objects,
                             bool cheap)
{
    const auto object = [&objects](int index) { return objects[static_cast<std::size_t>(index)]; };
    if (cheap) {
        std::set<int> senders;
        std::map<int, int> expected;
        for (const flbench::ConnectionSpec &c : description.connections) {
            senders.insert(c.sender);
            ++expected[c.receiver];
        }
        for (int sender : senders)
            static_cast<CBenchItem *>(object(sender))->clicked();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto found = expected.find(static_cast<int>(i));
            const int updates = found == expected.end() ? 0 : found->second;
            if (static_cast<CBenchItem *>(objects[i])->updates() != updates)
                return description.widgets[i].name + "'s update() was not called " + std::to_string(updates) + " times";
        }
    }
    for (const flbench::ConnectionSpec &c : description.connections) {
        if (!ZT::CObject::disconnect(object(c.sender), c.signalArgument.c_str(), object(c.receiver),
                                     c.memberArgument.c_str()))
            return "a connection from " + description.widgets[static_cast<std::size_t>(c.sender)].name + " is missing";
    }
    if (cheap) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (ZT::CObject::disconnect(objects[i], nullptr, nullptr, nullptr))
                return description.widgets[i].name + " has a connection the model lacks";
        }
    }
    return std::string();
}

// Both paths load the variant and are held against the model and against
// each other; empty when all agree.
std::string checkVariant(const Variant &variant)
{
    const CurrentDirectory here(variant.directory);
    if (!here.ok())
        return "the current directory cannot be set";
    std::vector<std::string> lines[2];
    for (Path path : {Path::Xml, Path::Compact}) {
        const std::string where = std::string(nameOf(path)) + " path: ";
        if (variant.cheap) {
            // CBenchItem's casts below rely on it.
            for (const flbench::WidgetSpec &widget : variant.description.widgets) {
                if (widget.className != "CBenchItem")
                    return where + widget.name + " is not a cheap object";
            }
        }
        ZT::Formloom loader(variant.configPath(path).c_str());
        if (!runLoad(loader, path))
            return where + "the load gave false";
        const std::vector<ZT::CObject *> objects = objectsOf(loader, variant.description, path);
        std::string problem = checkObjects(variant.description, objects, loader.getActiveForm());
        if (problem.empty() && path == Path::Compact &&
            loader.objectManager()->lastIndex() + 1 != static_cast<ZT::zt_int32>(objects.size()))
            problem = "ids beyond the model's were stored";
        if (problem.empty())
            lines[path == Path::Xml ? 0 : 1] = snapshot(variant.description, objects);
        if (problem.empty())
            problem = checkConnections(variant.description, objects, variant.cheap);
        if (!problem.empty())
            return where + problem;
    }
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        if (lines[0][i] != lines[1][i])
            return "object " + std::to_string(i) + " differs: XML " + lines[0][i] + "; compact " + lines[1][i];
    }
    return std::string();
}

void loadBenchmark(benchmark::State &state, const Variant *variant, Path path)
{
    const CurrentDirectory here(variant->directory);
    const ZT::CMultiByteString config(variant->configPath(path).c_str());
    if (!here.ok()) {
        state.SkipWithError("the current directory cannot be set");
        return;
    }
    for (auto _ : state) {
        // A fresh loader each time; its destructor releases the objects.
        ZT::Formloom loader(config);
        if (!runLoad(loader, path)) {
            state.SkipWithError("the load gave false");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(variant->description.widgets.size()));
}

void inCodeBenchmark(benchmark::State &state, const Variant *variant)
{
    for (auto _ : state) {
        if (flbench::modelLoad(variant->description).failures != 0) {
            state.SkipWithError("the objects could not be made in code");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(variant->description.widgets.size()));
}

std::string benchmarkName(const Variant &variant, const char *path)
{
    return std::string(path) + variant.name;
}

// Entries of the form files: the readers' units of work.
std::size_t entryCount(const flbench::Description &description)
{
    return description.widgets.size() + description.propertyCount() + description.connections.size();
}

const int kCountedLoads = 4;

// The allocations of one load (an average over a few, after one that
// fills whatever is filled once); calls is 0 when a load failed.
flbench::AllocationCount countLoad(const Variant &variant, Path path)
{
    const CurrentDirectory here(variant.directory);
    const ZT::CMultiByteString config(variant.configPath(path).c_str());
    bool ok = here.ok();
    for (int i = 0; i <= kCountedLoads && ok; ++i) {
        if (i == 1)
            flbench::startCounting();
        ZT::Formloom loader(config);
        ok = runLoad(loader, path);
    }
    flbench::AllocationCount count = flbench::stopCounting();
    count.calls = ok ? count.calls / kCountedLoads : 0;
    count.bytes = ok ? count.bytes / kCountedLoads : 0;
    return count;
}

flbench::AllocationCount countInCode(const Variant &variant)
{
    bool ok = true;
    for (int i = 0; i <= kCountedLoads && ok; ++i) {
        if (i == 1)
            flbench::startCounting();
        ok = flbench::modelLoad(variant.description).failures == 0;
    }
    flbench::AllocationCount count = flbench::stopCounting();
    count.calls = ok ? count.calls / kCountedLoads : 0;
    count.bytes = ok ? count.bytes / kCountedLoads : 0;
    return count;
}

void printAllocations(const std::vector<Variant> &variants, std::ostream &out)
{
    const flbench::Description &model = variants.front().description;
    const double entries = static_cast<double>(entryCount(model));
    char line[256];
    std::snprintf(line, sizeof line,
                  "allocations per load of %zu entries (%zu widget, %zu property, %zu connection entries)\n",
                  entryCount(model), model.widgets.size(), model.propertyCount(), model.connections.size());
    out << line << "  counted: " << flbench::countedEntryPoints() << "\n";
    for (const Variant &variant : variants) {
        const flbench::AllocationCount inCode = countInCode(variant);
        for (Path path : {Path::Xml, Path::Compact}) {
            const flbench::AllocationCount load = countLoad(variant, path);
            const double beyond = static_cast<double>(load.calls) - static_cast<double>(inCode.calls);
            std::snprintf(line, sizeof line,
                          "  %-15s %-8s %7llu calls, %6.2f per entry, %8.1f KB; beyond the objects' own: %6.2f "
                          "per entry\n",
                          variant.label.c_str(), path == Path::Xml ? "XML" : "compact",
                          static_cast<unsigned long long>(load.calls), load.calls / entries, load.bytes / 1024.0,
                          beyond / entries);
            out << line;
        }
        std::snprintf(line, sizeof line, "  %-15s %-8s %7llu calls, %6.2f per entry, %8.1f KB\n", variant.label.c_str(),
                      "in code", static_cast<unsigned long long>(inCode.calls), inCode.calls / entries,
                      inCode.bytes / 1024.0);
        out << line;
    }
}

void printRatios(const flbench::TimeReporter &reporter, const std::vector<Variant> &variants, std::ostream &out)
{
    for (const Variant &variant : variants) {
        flbench::TimeReporter::Time xml;
        flbench::TimeReporter::Time compact;
        if (!reporter.timeOf(benchmarkName(variant, "Xml"), xml) ||
            !reporter.timeOf(benchmarkName(variant, "Compact"), compact)) {
            out << variant.label << ": XML/compact ratio not measured (both benchmarks must run)\n";
            continue;
        }
        const double ratio = xml.real / compact.real;
        char line[320];
        std::snprintf(line, sizeof line,
                      "%s: XML/compact ratio %.2f (real time %.3f ms / %.3f ms; cpu time ratio %.2f)",
                      variant.label.c_str(), ratio, xml.real, compact.real, xml.cpu / compact.cpu);
        out << line;
        if (variant.cheap)
            out << "; goal at least " << kSpeedUpGoal << "x: " << (ratio < kSpeedUpGoal ? "UNDER" : "met");
        out << "\n";
        // What the objects cost is paid on both paths: the readers' own
        // share, and the ratio no compact reader could pass.
        flbench::TimeReporter::Time inCode;
        if (!reporter.timeOf(benchmarkName(variant, "InCode"), inCode))
            continue;
        std::snprintf(line, sizeof line,
                      "  beyond the objects made in code (%.3f ms): XML %.3f ms, compact %.3f ms (cpu time %.3f ms, "
                      "%.3f ms); with a compact reader costing nothing the ratio would be %.2f\n",
                      inCode.real, xml.real - inCode.real, compact.real - inCode.real, xml.cpu - inCode.cpu,
                      compact.cpu - inCode.cpu, xml.real / inCode.real);
        out << line;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const bool toStderr = flbench::machineFormat(argc, argv);
    std::ostream &out = toStderr ? std::cerr : std::cout;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const flbench::BenchDirectory directory("formloom_compact_bench");
    if (directory.path().empty()) {
        std::cerr << "formloom_compact_bench: no temporary directory could be made\n";
        return 1;
    }
    const flbench::Description widgets = flbench::makeDescription();
    std::vector<Variant> variants = {
        {"Cheap", "cheap objects", flbench::withClass(widgets, "CBenchItem"), directory.path() + "/cheap", true},
        {"Widgets", "widget classes", widgets, directory.path() + "/widgets", false},
    };
    for (const Variant &variant : variants) {
        std::error_code error;
        std::string problem;
        if (!std::filesystem::create_directory(variant.directory, error) ||
            !flbench::writeDescription(variant.description, variant.directory) ||
            !flbench::writeCompactDescription(variant.description, variant.directory, problem)) {
            std::cerr << "formloom_compact_bench: the " << variant.label << " description could not be written"
                      << (problem.empty() ? "" : ": ") << problem << "\n";
            return 1;
        }
        problem = checkVariant(variant);
        if (!problem.empty()) {
            std::cerr << "formloom_compact_bench: " << variant.label << ": " << problem << "\n";
            return 1;
        }
    }

    const flbench::Description &model = variants.front().description;
    out << "description: " << model.widgets.size() << " widgets, " << model.propertyCount() << " properties, "
        << model.connections.size() << " connections in " << model.files.size() << " form files of";
    for (const flbench::FormFileSpec &file : model.files)
        out << " " << flbench::compactForm(variants.front().description, file).size();
    out << " (compact) and";
    for (const flbench::FormFileSpec &file : model.files)
        out << " " << flbench::formXml(variants.front().description, file).size();
    out << " (XML) bytes with cheap objects\n";
    printAllocations(variants, out);

    for (const Variant &variant : variants) {
        for (Path path : {Path::Xml, Path::Compact}) {
            benchmark::RegisterBenchmark(benchmarkName(variant, nameOf(path)).c_str(), loadBenchmark, &variant, path)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(benchmarkName(variant, "InCode").c_str(), inCodeBenchmark, &variant)
            ->Unit(benchmark::kMillisecond);
    }

    flbench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, variants, out);
    benchmark::Shutdown();
    return 0;
}
