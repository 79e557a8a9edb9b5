#ifndef ZT_TESTS_PACKER_PACK_FULLDISK_H
#define ZT_TESTS_PACKER_PACK_FULLDISK_H

// VemPackerWin on a full disk: no file it writes may grow past a limit.

#include "tests/packer/pack/packtestsupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace packtest {

enum class FullDisk {
    // The program in a process of its own under a file size limit
    // (RLIMIT_FSIZE, its signal ignored, so the write fails): POSIX only.
    ProcessFileSizeLimit,
    // The program run in this process with the packer's file size seam
    // (ZT::setFileSizeLimitForTests): every system.
    WriteSeam,
};

// The ways this system has, each a row for the tests to run.
std::vector<FullDisk> fullDiskWays();
const char *nameOf(FullDisk way);

// Runs VemPackerWin with args in directory cwd on a disk where no file may
// grow past limit bytes. The texts are as the program prints them, with LF
// (on Windows only the seam runs, whose console is this process's), and
// the status as the shell sees it (-1 is 255).
RunResult runPackerOnFullDisk(FullDisk way, const std::vector<std::string> &args, const std::string &cwd,
                              std::uint64_t limit);

// Runs VemPackerWin's program in this process, with directory cwd as the
// current one meanwhile, so that the packer's seams reach it; its texts
// are as it prints them, with LF, the status as the shell sees it.
RunResult runPackerInThisProcess(const std::vector<std::string> &args, const std::string &cwd);

} // namespace packtest

#endif
