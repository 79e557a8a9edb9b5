/*
 * Turns blank-separated text into a token list and back, so that expected tokens can be written
 * and compared as plain lines.
 */
#ifndef TESTS_XOC_FRONTEND_TESTSUPPORT_H
#define TESTS_XOC_FRONTEND_TESTSUPPORT_H

#include "xoc/classdesc.h"

#include <sstream>
#include <string>

namespace xoctest {

// "void a ( ) ;" -> {"void", "a", "(", ")", ";"}: rows stay readable.
inline xoc::TokenList words(const std::string &text)
{
    xoc::TokenList result;
    std::istringstream in(text);
    std::string word;
    // Extraction splits at any whitespace, so a line feed token cannot be written this way.
    while (in >> word)
        result.push_back(word);
    return result;
}

inline std::string joined(const xoc::TokenList &tokens)
{
    std::string text;
    for (const std::string &t : tokens) {
        if (!text.empty())
            text += ' ';
        text += t;
    }
    return text;
}

} // namespace xoctest

#endif
