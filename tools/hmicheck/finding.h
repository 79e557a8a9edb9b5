#ifndef HMICHECK_FINDING_H
#define HMICHECK_FINDING_H

#include "platform/basalt/global.h"
#include "tools/hmicheck/checks.h"

#include <cstddef>
#include <string>

ZT_BEGIN_NAMESPACE

// Worst first; the values are hmicheck's exit statuses.
enum FindingSeverity { Warning = 1, Error = 2 };

// Check<enumerator> of the list, so that the names stay clear of the
// loader's records.
enum CheckId {
#define ZT_HMICHECK_ENUMERATOR(id, name, severity, what) Check##id,
    ZT_HMICHECK_CHECKS(ZT_HMICHECK_ENUMERATOR)
#undef ZT_HMICHECK_ENUMERATOR
        CheckCount
};

struct CCheckInfo {
    const char *name;
    FindingSeverity severity;
    const char *what;
};

// The row of the check table; every id has one.
const CCheckInfo &checkInfo(CheckId check);
// "error" or "warning".
const char *severityName(FindingSeverity severity);

// One problem found in a description.
struct CFinding {
    // The file as shown: relative to the current directory when below it,
    // with '/' between folders.
    std::string file;
    // Byte offset in the file (-1: none), and the line and column from 1
    // it stands at (columns count bytes).
    zt_int32 offset = -1;
    zt_int32 line = 1;
    zt_int32 column = 1;
    CheckId check = CheckFileMissing;
    std::string message;
    // Reading order: the file's place among the files read, then the
    // offset, then the order found.
    std::size_t fileOrder = 0;
    std::size_t sequence = 0;

    FindingSeverity severity() const { return checkInfo(check).severity; }
};

ZT_END_NAMESPACE

#endif
