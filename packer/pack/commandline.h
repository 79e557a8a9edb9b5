#ifndef ZT_PACKER_PACK_COMMANDLINE_H
#define ZT_PACKER_PACK_COMMANDLINE_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace ZT {

// The packer's option table: each option text with the values that follow it.
class CCommandLine {
public:
    // Returns the number of distinct options found.
    int parse(int argc, const char *const *argv);
    bool hasOption(const std::string &option) const;
    // Throws std::out_of_range when the option or the value is missing.
    std::string value(const std::string &option, std::size_t index) const;
    // At least two characters, the first '-', the second no decimal digit.
    static bool isOption(const std::string &argument);

private:
    std::map<std::string, std::vector<std::string>> options;
};

} // namespace ZT

#endif
