// hmicheck <configuration file> [--compact] [--load lib.so]... [--format text|json]
//
// Reads a whole HMI description (configuration, flash and form files, XML
// or with --compact the compact text) exactly as the loader does, without
// drawing, and prints every problem as "file:line:column: severity:
// message" (or, with --format json, one JSON object a line). Run it in the
// directory the application runs in: packets and compact files are found
// below it. Exit status 0 when clean, 1 with warnings only, 2 with errors,
// 3 for a bad command line or a library that cannot be loaded.

#include "platform/basalt/contract.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmicheck/findingwriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const usage = "usage: hmicheck <configuration file> [--compact] [--load lib.so]... [--format text|json]\n"
                          "  --compact      read the compact text (loadEx) instead of XML\n"
                          "  --load lib.so  load a library of widget classes first (its producers and meta-objects)\n"
                          "  --format json  one JSON object a line: file, line, column, severity, check, message\n";

struct Options {
    std::string config;
    bool compact = false;
    bool json = false;
    std::vector<std::string> libraries;
};

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--load" || arg == "--format") && i + 1 >= argc) {
            std::fprintf(stderr, "hmicheck: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--compact") {
            options.compact = true;
        } else if (arg == "--load") {
            options.libraries.push_back(argv[++i]);
        } else if (arg == "--format") {
            const std::string format = argv[++i];
            if (format != "text" && format != "json") {
                std::fprintf(stderr, "hmicheck: unknown format %s (text or json)\n", format.c_str());
                return false;
            }
            options.json = format == "json";
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "hmicheck: unknown option %s\n", arg.c_str());
            return false;
        } else if (options.config.empty()) {
            options.config = arg;
        } else {
            std::fprintf(stderr, "hmicheck: more than one configuration file\n");
            return false;
        }
    }
    if (options.config.empty()) {
        std::fprintf(stderr, "hmicheck: no configuration file\n");
        return false;
    }
    return true;
}

// The loader's own contract checks would repeat, on standard error, what
// the findings already say.
void quietAssert(const char *, ZT::zt_int32, const char *) {}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 3;
    }
    for (const std::string &library : options.libraries) {
        std::string error;
        if (!ZT::loadClassLibrary(library, &error)) {
            std::fprintf(stderr, "hmicheck: cannot load %s: %s\n", library.c_str(), error.c_str());
            return 3;
        }
    }
    ZT::zt_setAssertHandler(quietAssert);
    const std::vector<ZT::CFinding> findings = ZT::checkDescription(options.config, options.compact);
    int status = 0;
    int errors = 0;
    int warnings = 0;
    for (const ZT::CFinding &finding : findings) {
        const std::string line = options.json ? ZT::findingJson(finding) : ZT::findingText(finding);
        std::fwrite(line.data(), 1, line.size(), stdout);
        if (finding.severity() == ZT::Error)
            ++errors;
        else
            ++warnings;
        if (static_cast<int>(finding.severity()) > status)
            status = finding.severity();
    }
    if (!options.json) {
        if (findings.empty())
            std::fprintf(stderr, "hmicheck: %s: no problems found\n", options.config.c_str());
        else
            std::fprintf(stderr, "hmicheck: %s: %d error%s, %d warning%s\n", options.config.c_str(), errors,
                         errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    }
    return status;
}
