#ifndef VITRINE_TESTS_VITRINECHILD_H
#define VITRINE_TESTS_VITRINECHILD_H

// Runs vitrine_child (vitrinechild.cpp says what each mode does), for the
// tests that read what the widget library prints.

#include "tests/support/zttest/runprogram.h"

#include <string>
#include <vector>

namespace vrtest {

inline zttest::ProgramResult runVitrineChild(const std::vector<std::string> &args)
{
    return zttest::runProgram(ZT_VITRINE_CHILD, args, std::string());
}

} // namespace vrtest

#endif
