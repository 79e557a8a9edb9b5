#ifndef ZT_PACKER_PACK_PACKERPROGRAM_H
#define ZT_PACKER_PACK_PACKERPROGRAM_H

#include "packer/pack/packconsole.h"
#include "packer/pack/stdpackconsole.h"

#include <string>

namespace ZT {

// The whole VemPackerWin run, printing on console; returns the exit status:
// 0 after the actions, 1 after the usage text, -1 after a parameter error
// or a failed action.
int runVemPacker(int argc, const char *const *argv, IPackConsole &console = stdPackConsole());

// Prints the usage text with the given program name.
void printUsage(const char *programName, IPackConsole &console = stdPackConsole());

// Where "-u" extracts a pack: the pack path without its file name's
// extension, followed by a backslash ("d:\sample.pak" gives "d:\sample\");
// empty (the current directory) when the file name has no extension.
// makeDirectory tells whether that directory is to be made first.
std::string unpackPrefix(const std::string &packPath, bool *makeDirectory);

} // namespace ZT

#endif
