#ifndef HMILSP_TESTS_LSPSESSION_H
#define HMILSP_TESTS_LSPSESSION_H

// A scripted client: messages as the protocol writes them, framed for a
// server's standard input, and the server's output cut back into
// messages; a workspace holding a copy of the HMI example.

#include "tests/support/zttest/tempdir.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lsptest {

using nlohmann::json;

std::string framed(const std::vector<json> &messages);
// The messages of a server's output; a failure for bytes that are no
// framed JSON.
std::vector<json> messagesOf(const std::string &output);

json request(int id, const char *method, const json &params);
json notice(const char *method, const json &params);
// {"textDocument": {"uri": uri}, "position": {...}}
json at(const std::string &uri, std::size_t line, std::size_t character);

// The answer to request id among messages; null when there is none (and
// a failure then).
json answerTo(const std::vector<json> &messages, int id);
// The diagnostics published for uri, in order.
std::vector<json> publishedFor(const std::vector<json> &messages, const std::string &uri);

// A file: URI as the protocol writes one for path: '/' between folders,
// bytes outside the unreserved set escaped.
std::string fileUri(const std::string &path);

// Line and column (from 0, in bytes: the example is ASCII) of the first
// occurrence of needle in text, after skip.
struct Place {
    std::size_t line = 0;
    std::size_t character = 0;
};
Place placeOf(const std::string &text, const std::string &needle, std::size_t skip = 0);

// The example's description (hmi/*.xml, compact/*.txt) and its packet
// res/example.pak in a folder of its own.
class ExampleWorkspace
{
public:
    ExampleWorkspace();
    std::string path(const std::string &relative) const { return dir.file(relative); }
    std::string uri(const std::string &relative) const { return fileUri(path(relative)); }
    std::string text(const std::string &relative) const;

    zttest::TempDir dir{"hmilsp"};
};

json range(std::size_t line, std::size_t character, std::size_t endLine, std::size_t endCharacter);

} // namespace lsptest

#endif
