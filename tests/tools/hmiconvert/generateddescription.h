#ifndef HMICONVERT_TESTS_GENERATEDDESCRIPTION_H
#define HMICONVERT_TESTS_GENERATEDDESCRIPTION_H

// XML descriptions made up from a seed: every widget class, parents,
// properties of every value kind (some the classes refuse), child blocks
// (some past the list), container entries (some naming nothing or the
// wrong kind), maps made by their panels, names entered again, and
// connections (some connect refuses), over two form files. Each loads in
// full and is what the compact syntax can hold.

#include <string>

namespace convtest {

struct GeneratedDescription {
    std::string forms;
    std::string more;
};

// steps entries in all; the same seed gives the same description on every
// system.
GeneratedDescription generateDescription(unsigned seed, int steps);

// The configuration naming img.pak, intro.xml, forms.xml and more.xml,
// and the flash description.
extern const char kGeneratedConfig[];
extern const char kGeneratedFlash[];

} // namespace convtest

#endif
