#ifndef TESTS_XOC_FRONTEND_TESTSUPPORT_H
#define TESTS_XOC_FRONTEND_TESTSUPPORT_H

#include "xoc/classdesc.h"

#include <cstddef>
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

// How many marked classes an output file holds: each has one
// ZT_USE_NAMESPACE line.
inline std::size_t markedClassesIn(const std::string &written)
{
    std::size_t count = 0;
    for (std::size_t at = written.find("\r\nZT_USE_NAMESPACE\r\n"); at != std::string::npos;
         at = written.find("\r\nZT_USE_NAMESPACE\r\n", at + 1))
        ++count;
    return count;
}

// Position of the first line feed without its carriage return, or npos.
inline std::size_t bareLineFeedIn(const std::string &written)
{
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n' && (i == 0 || written[i - 1] != '\r'))
            return i;
    }
    return std::string::npos;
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
