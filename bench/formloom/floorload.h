#ifndef FORMLOOM_BENCH_FLOORLOAD_H
#define FORMLOOM_BENCH_FLOORLOAD_H

// The floor the loader is measured against: what a loading cannot do
// without, done by hand. Each file is parsed by pugixml and walked, every
// attribute and text read; the file's objects are then made through the
// class factory, given their parents and properties and connected, all
// from the model in code. The objects go back to the factory at the end,
// in the order the loader releases its own (by name).

#include "bench/formloom/benchdescription.h"
#include "bench/formloom/screendescription.h"

#include <cstdint>
#include <string>

namespace flbench {

struct FloorResult {
    // Steps that did not do what they should: a file that did not parse,
    // an object not made or released, a property or connection refused.
    int failures = 0;
    // Of the walk, so that it cannot be optimised away.
    std::uint64_t checksum = 0;
};

FloorResult floorLoad(const Description &description, const std::string &directory);

// The floor without the files: only the objects, their parents, properties
// and connections made in code and released. What a load of the
// description cannot avoid allocating, whatever its reader.
FloorResult modelLoad(const Description &description);

// The generated screens' floor: the packet's resource manager made over
// packPath (whose special values and images the properties take), the
// flash, when there is one, made through the class factory, given its
// properties by name and played on the calling thread, then the widgets
// file by file. With a directory, each file (configuration, flash
// description, form files) is parsed and walked first, as floorLoad does.
struct ScreenFloorPlan {
    std::string directory; // empty: made in code alone
    std::string configName;
    std::string flashName;
    std::string packPath;
    const FlashSpec *flash = nullptr;
};

FloorResult screensFloor(const Description &description, const ScreenFloorPlan &plan);

} // namespace flbench

#endif
