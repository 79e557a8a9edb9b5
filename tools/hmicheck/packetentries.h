#ifndef HMICHECK_PACKETENTRIES_H
#define HMICHECK_PACKETENTRIES_H

#include "platform/basalt/global.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// The entry names of the pack at path (the loader's path, backslashes
// between folders), in byte order: what a message says a packet holds.
// Empty when it cannot be opened.
std::vector<std::string> packetEntryNames(const std::string &path);

ZT_END_NAMESPACE

#endif
