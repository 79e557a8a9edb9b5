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
// The same under another severity than the check's own: a program that
// reports a check's finding as a warning (hmiconvert, unless --strict).
std::string findingText(const CFinding &finding, FindingSeverity severity);
std::string findingJson(const CFinding &finding, FindingSeverity severity);

// An author's text as a message quotes it: at most 60 bytes, then "...",
// and control bytes as \xNN, so that a finding stays on one line.
std::string printable(const std::string &text);

// text as a JSON string, quotes included; bytes that are not UTF-8 become
// U+FFFD.
std::string jsonString(const std::string &text);

ZT_END_NAMESPACE

#endif
