#ifndef HMICONVERT_COMPACTWRITER_H
#define HMICONVERT_COMPACTWRITER_H

#include "tools/hmicheck/finding.h"
#include "tools/hmiconvert/recordeddescription.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CDescriptionRecorder;

// One file of the compact description: its name in the output folder
// (which the configuration names it by) and its bytes.
struct CCompactFile {
    std::string name;
    std::string text;
};

struct CCompactDescription {
    // The configuration first, then the flash text, the form files and the
    // map from names to ids.
    std::vector<CCompactFile> files;
    // What the compact syntax cannot hold; nothing is to be written then.
    std::vector<std::string> problems;
    // Values written as they stand that the quick loader will not read (a
    // malformed colour, an image number without its entry), in the order
    // written.
    std::vector<CFinding> unreadable;
};

// Writes a recorded XML description as compact text: ids in the order the
// objects were made, from reserve (the objects an application gives with
// registerEntityEx before loadEx take the ids below); configBase names the
// configuration ("main" gives main.txt and main.map). Images are turned
// into numbers through the description's image packet, which must be open.
CCompactDescription writeCompactDescription(const CRecordedDescription &description, const std::string &configBase,
                                            zt_int32 reserve, CDescriptionRecorder &places);

ZT_END_NAMESPACE

#endif
