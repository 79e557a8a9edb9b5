#ifndef FORMLOOM_BENCH_ALLOCATIONCOUNT_H
#define FORMLOOM_BENCH_ALLOCATIONCOUNT_H

// Counts the heap allocations a stretch of the program makes, on every
// thread. Linked into a program, allocationcount.cpp takes over the
// program's allocator entry points and forwards them: the C allocator's on
// glibc without a sanitizer (so that malloc in C code, pugixml's pages and
// operator new are all seen), else the global operator new.

#include <cstdint>

namespace flbench {

struct AllocationCount {
    std::uint64_t calls = 0;
    std::uint64_t bytes = 0;
};

// Counting is off until startCounting; stopCounting gives what was
// allocated in between and turns it off again.
void startCounting();
AllocationCount stopCounting();

// Which entry points are counted, for the printout.
const char *countedEntryPoints();

} // namespace flbench

#endif
