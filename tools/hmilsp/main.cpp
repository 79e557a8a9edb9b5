// hmilsp [--load lib.so]... [--settings FILE] [--stdio]
// hmilsp --schema [--load lib.so]...
//
// A language server for HMI descriptions, speaking the Language Server
// Protocol over standard input and output: diagnostics as hmicheck finds
// them, on the editor's unsaved text, completion, hover, definitions and
// outlines. --schema writes an XML Schema of the XML description instead.
// Libraries of widget classes come from --load and the user's settings
// file (--settings) only, never from what a client or a workspace says.

#include "platform/basalt/contract.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmilsp/documentpaths.h"
#include "tools/hmilsp/languageserver.h"
#include "tools/hmilsp/messageframing.h"
#include "tools/hmilsp/schemawriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const char *const usage = "usage: hmilsp [--load lib.so]... [--settings FILE] [--stdio]\n"
                          "       hmilsp --schema [--load lib.so]...\n"
                          "  --load lib.so    load a library of widget classes first (its producers and meta-objects)\n"
                          "  --settings FILE  the user's settings: {\"load\": [...], \"configurations\": [...]}\n"
                          "  --schema         write an XML Schema of the description to standard output\n";

struct Options {
    std::vector<std::string> libraries;
    std::string settings;
    bool schema = false;
};

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--load" || arg == "--settings") && i + 1 >= argc) {
            std::fprintf(stderr, "hmilsp: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--load")
            options.libraries.push_back(argv[++i]);
        else if (arg == "--settings")
            options.settings = argv[++i];
        else if (arg == "--schema")
            options.schema = true;
        else if (arg == "--stdio")
            continue; // what clients pass to say the streams: the only ones
        else {
            std::fprintf(stderr, "hmilsp: unknown argument %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// The user's settings file: libraries to load and configurations, paths
// taken from the file's folder.
bool readSettings(const std::string &file, Options &options, ZT::CServerOptions &server)
{
    std::string text;
    if (!ZT::readFileText(file, text, 1024 * 1024)) {
        std::fprintf(stderr, "hmilsp: cannot read the settings %s\n", file.c_str());
        return false;
    }
    const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        std::fprintf(stderr, "hmilsp: the settings %s are no JSON object\n", file.c_str());
        return false;
    }
    const std::string base = ZT::folderOf(ZT::normalPath(file));
    if (settings.contains("load") && settings["load"].is_array())
        for (const nlohmann::json &library : settings["load"])
            if (library.is_string())
                options.libraries.push_back(ZT::normalPath(library.get<std::string>(), base));
    if (settings.contains("configurations") && settings["configurations"].is_array())
        for (const nlohmann::json &item : settings["configurations"]) {
            ZT::CConfigurationSetting setting;
            if (item.is_string()) {
                setting.path = item.get<std::string>();
            } else if (item.is_object()) {
                setting.path = item.value("path", std::string());
                setting.folder = item.value("folder", std::string());
                if (item.contains("compact") && item["compact"].is_boolean())
                    setting.compact = item["compact"].get<bool>() ? 1 : 0;
            }
            if (setting.path.empty())
                continue;
            setting.path = ZT::normalPath(setting.path, base);
            if (!setting.folder.empty())
                setting.folder = ZT::normalPath(setting.folder, base);
            server.configurations.push_back(setting);
        }
    return true;
}

// The loader's contract checks would only repeat what the findings say.
void quietAssert(const char *, ZT::zt_int32, const char *) {}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    ZT::CServerOptions server;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!options.settings.empty() && !readSettings(options.settings, options, server))
        return 2;
    for (const std::string &library : options.libraries) {
        std::string error;
        if (!ZT::loadClassLibrary(library, &error)) {
            std::fprintf(stderr, "hmilsp: cannot load %s: %s\n", library.c_str(), error.c_str());
            return 3;
        }
    }
    ZT::zt_setAssertHandler(quietAssert);
#if defined(_WIN32)
    // The protocol counts bytes: no CR LF translation either way.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (options.schema) {
        ZT::CClassCatalog classes;
        const std::string schema = ZT::descriptionSchema(classes);
        std::fwrite(schema.data(), 1, schema.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The protocol gets a stream of its own; whatever else writes to
    // standard output (a library's message) goes to standard error.
    std::fflush(stdout);
#if defined(_WIN32)
    const int protocolFd = _dup(_fileno(stdout));
    _dup2(_fileno(stderr), _fileno(stdout));
    std::FILE *protocol = protocolFd >= 0 ? _fdopen(protocolFd, "wb") : NULL;
    if (protocol != NULL)
        _setmode(protocolFd, _O_BINARY);
#else
    const int protocolFd = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::FILE *protocol = protocolFd >= 0 ? fdopen(protocolFd, "wb") : NULL;
#endif
    if (protocol == NULL) {
        std::fprintf(stderr, "hmilsp: no stream to answer on\n");
        return 1;
    }
    ZT::CLanguageServer languageServer(server);
    ZT::CMessageReader reader(stdin);
    std::string body;
    for (;;) {
        const ZT::CMessageReader::Result result = reader.next(body);
        if (result == ZT::CMessageReader::End)
            break;
        if (result == ZT::CMessageReader::Broken) {
            std::fprintf(stderr, "hmilsp: a message without a usable Content-Length: stopping\n");
            break;
        }
        for (const nlohmann::json &message : languageServer.handleText(body)) {
            // Bytes that are no UTF-8 (a description's own) go out as U+FFFD.
            const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            const std::string framed = ZT::frameMessage(text);
            std::fwrite(framed.data(), 1, framed.size(), protocol);
        }
        std::fflush(protocol);
        if (languageServer.exited())
            return languageServer.exitStatus();
    }
    // The stream ended without exit.
    return 1;
}
