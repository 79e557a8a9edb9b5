#ifndef HMICONVERT_TESTS_LOADFACTS_H
#define HMICONVERT_TESTS_LOADFACTS_H

// What one load did and what it built, as lines of text in which objects
// go by their XML names: two loads of one description, XML and converted
// compact text, must give the same lines.

#include <string>
#include <utility>
#include <vector>

namespace convtest {

struct LoadFacts {
    // What the readers did, entry by entry, as the loader's observer heard
    // it (entries that did nothing left out).
    std::vector<std::string> effects;
    // The objects of the map: class, parent, every property that reads
    // back, own child widgets, container contents; and the active form.
    std::vector<std::string> graph;
    bool loaded = false;
};

// A map file: ids and names, in order.
using NameMap = std::vector<std::pair<int, std::string>>;
NameMap readMap(const std::string &path);

// The XML description at configuration, read in the current directory.
LoadFacts loadXml(const std::string &configuration, const NameMap &names);
// The compact text at configuration, read in the current directory, after
// reserve objects of the application's own given with registerEntityEx.
LoadFacts loadCompact(const std::string &configuration, const NameMap &names, int reserve = 0);

} // namespace convtest

#endif
