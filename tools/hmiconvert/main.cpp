// hmiconvert <configuration file> <output folder> [--reserve N] [--strict]
//            [--format text|json]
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
// full or the compact syntax cannot hold it. A value written as it stands
// that the loader will not read (a malformed colour, an image number
// without its entry) is a warning on standard error, as hmicheck prints
// findings (or one JSON object a line); --strict refuses it instead.
// Exit status 0 when written, 1 when refused, 2 for a bad command line.

#include "platform/basalt/contract.h"
#include "tools/hmicheck/findingwriter.h"
#include "tools/hmiconvert/convertrun.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const usage =
    "usage: hmiconvert <configuration file> <output folder> [--reserve N] [--strict] [--format text|json]\n"
    "  --reserve N    ids start at N (the application gives N objects with registerEntityEx)\n"
    "  --strict       refuse values the loader will not read, instead of warning and writing them as they stand\n"
    "  --format json  those warnings as JSON lines: file, line, column, severity, check, message\n";

struct Options {
    std::string config;
    std::string folder;
    int reserve = 0;
    bool strict = false;
    bool json = false;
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
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--format") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hmiconvert: --format needs a value\n");
                return false;
            }
            const std::string format = argv[++i];
            if (format != "text" && format != "json") {
                std::fprintf(stderr, "hmiconvert: unknown format %s (text or json)\n", format.c_str());
                return false;
            }
            options.json = format == "json";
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
    std::vector<ZT::CFinding> unreadable;
    const bool converted = ZT::convertDescription(options.config, options.folder, options.reserve, &problems, &written,
                                                  &unreadable, options.strict);
    // Under --strict they are what refuses the conversion.
    const ZT::FindingSeverity severity = options.strict ? ZT::Error : ZT::Warning;
    for (const ZT::CFinding &finding : unreadable) {
        const std::string line = options.json ? ZT::findingJson(finding, severity) : ZT::findingText(finding, severity);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (!converted) {
        for (const std::string &problem : problems)
            std::fprintf(stderr, "hmiconvert: %s\n", problem.c_str());
        std::fprintf(stderr, "hmiconvert: nothing written\n");
        return 1;
    }
    for (const std::string &path : written)
        std::printf("hmiconvert: wrote %s\n", path.c_str());
    return 0;
}
