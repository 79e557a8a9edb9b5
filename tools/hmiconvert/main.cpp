// hmiconvert <configuration file> <output folder> [--reserve N]
//
// Writes the compact form of an XML HMI description into the output
// folder, for an application that runs with that folder as its working
// directory: the configuration (named after the XML one, .txt), its flash
// text, its form files (split to fit the loader's buffer) and a .map file
// of the ids given to the names. Ids start at N when the application gives
// N objects with registerEntityEx before loadEx. The image packets are not
// copied: they belong in res/ below the folder. Run it where the XML
// description's application runs (packets are found below the current
// directory). Nothing is written when the description does not load in
// full or the compact syntax cannot hold it. Exit status 0 when written,
// 1 when refused, 2 for a bad command line.

#include "platform/basalt/contract.h"
#include "tools/hmiconvert/convertrun.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const usage = "usage: hmiconvert <configuration file> <output folder> [--reserve N]\n"
                          "  --reserve N  ids start at N (the application gives N objects with registerEntityEx)\n";

struct Options {
    std::string config;
    std::string folder;
    int reserve = 0;
};

bool parseReserve(const std::string &text, int *value)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::atoi(text.c_str());
    return *value <= 999;
}

bool parse(int argc, char **argv, Options &options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reserve") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hmiconvert: --reserve needs a value\n");
                return false;
            }
            if (!parseReserve(argv[++i], &options.reserve)) {
                std::fprintf(stderr, "hmiconvert: --reserve takes a number from 0 to 999, not %s\n", argv[i]);
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "hmiconvert: unknown option %s\n", arg.c_str());
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "hmiconvert: a configuration file and an output folder, please\n");
        return false;
    }
    options.config = positional[0];
    options.folder = positional[1];
    return true;
}

void quietAssert(const char *, ZT::zt_int32, const char *) {}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    ZT::zt_setAssertHandler(quietAssert);
    std::vector<std::string> problems;
    std::vector<std::string> written;
    if (!ZT::convertDescription(options.config, options.folder, options.reserve, &problems, &written)) {
        for (const std::string &problem : problems)
            std::fprintf(stderr, "hmiconvert: %s\n", problem.c_str());
        std::fprintf(stderr, "hmiconvert: nothing written\n");
        return 1;
    }
    for (const std::string &path : written)
        std::printf("hmiconvert: wrote %s\n", path.c_str());
    return 0;
}
