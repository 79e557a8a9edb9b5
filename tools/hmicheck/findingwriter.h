#ifndef HMICHECK_FINDINGWRITER_H
#define HMICHECK_FINDINGWRITER_H

#include "tools/hmicheck/finding.h"

#include <string>

ZT_BEGIN_NAMESPACE

// "file:line:column: severity: message" and a line break.
std::string findingText(const CFinding &finding);
// One JSON object on one line, with the keys file, line, column, severity,
// check and message, and a line break. Bytes that are not UTF-8 become
// U+FFFD.
std::string findingJson(const CFinding &finding);

// text as a JSON string, quotes included; bytes that are not UTF-8 become
// U+FFFD.
std::string jsonString(const std::string &text);

ZT_END_NAMESPACE

#endif
