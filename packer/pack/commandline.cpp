/*
 * Sorts the program's arguments into a map from option text to the values after it, which the
 * query methods read until the next parse clears it.
 */
#include "packer/pack/commandline.h"

#include <stdexcept>

namespace ZT {

int CCommandLine::parse(int argc, const char *const *argv)
{
    options.clear();
    std::string current;
    for (int i = 1; i < argc && argv; ++i) {
        if (!argv[i])
            continue;
        const std::string argument = argv[i];
        if (isOption(argument)) {
            current = argument;
            // An option with no value after it stores one empty string, so index 0 succeeds and
            // index 1 throws.
            std::string first;
            if (i + 1 < argc && argv[i + 1] && !isOption(argv[i + 1]))
                first = argv[++i];
            // A repeated option keeps its first entry; this value is dropped.
            options.emplace(current, std::vector<std::string>{first});
        } else {
            // Values before the first option find no key and are dropped; "-p a b -p c d" stores
            // a, b, d.
            const auto found = options.find(current);
            if (found != options.end())
                found->second.push_back(argument);
        }
    }
    return static_cast<int>(options.size());
}

bool CCommandLine::hasOption(const std::string &option) const
{
    return options.count(option) != 0;
}

std::string CCommandLine::value(const std::string &option, std::size_t index) const
{
    return options.at(option).at(index);
}

bool CCommandLine::isOption(const std::string &argument)
{
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

} // namespace ZT
