#ifndef TESTS_XOC_FRONTEND_TESTSUPPORT_H
#define TESTS_XOC_FRONTEND_TESTSUPPORT_H

#include "xoc/classdesc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace xoctest {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xocfront-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &relative) const { return (m_path / relative).string(); }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "void a ( ) ;" -> {"void", "a", "(", ")", ";"}: rows stay readable.
inline xoc::TokenList words(const std::string &text)
{
    xoc::TokenList result;
    std::istringstream in(text);
    std::string word;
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
