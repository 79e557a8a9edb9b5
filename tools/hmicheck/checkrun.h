#ifndef HMICHECK_CHECKRUN_H
#define HMICHECK_CHECKRUN_H

#include "tools/hmicheck/finding.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class IDescriptionFiles;

// Reads the description at configuration (XML, or compact text) exactly as
// the loader does, without drawing or waiting, and gives every finding in
// reading order. Files are found as the loader finds them: packets and
// compact files below the current directory; description files are read
// through files (NULL: from the disk), so that texts held in memory are
// checked in place of the files at their paths. filesRead (when not NULL)
// gets every description file and packet the load opened or tried, as the
// loader named them, in reading order.
std::vector<CFinding> checkDescription(const std::string &configuration, bool compact,
                                       const IDescriptionFiles *files = NULL,
                                       std::vector<std::string> *filesRead = NULL);

// Loads a library of widget classes (whose producers register themselves
// when it is loaded), so that descriptions can use them; false with the
// reason when it cannot be loaded. It stays loaded.
bool loadClassLibrary(const std::string &path, std::string *error);

ZT_END_NAMESPACE

#endif
