#ifndef HMICONVERT_CONVERTRUN_H
#define HMICONVERT_CONVERTRUN_H

#include "platform/basalt/global.h"
#include "tools/hmicheck/finding.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// Reads the XML description at configuration as the loader does and
// writes its compact form into folder (made when missing), for an
// application that runs there: the configuration <base>.txt, the flash
// text, the form files and <base>.map, the ids of the names. Ids start at
// reserve. False, with every reason in problems and no file written, when
// the description does not load in full or the compact syntax cannot
// hold it; written gives the files' paths. unreadable (when not NULL)
// gets every value written as it stands that the quick loader will not
// read, in reading order, whether or not the rest converts; strict
// refuses those too (nothing written, false), with problems empty when
// nothing else stands in the way.
bool convertDescription(const std::string &configuration, const std::string &folder, zt_int32 reserve,
                        std::vector<std::string> *problems, std::vector<std::string> *written,
                        std::vector<CFinding> *unreadable = NULL, bool strict = false);

ZT_END_NAMESPACE

#endif
