/*
 * Builds the byte stream a language-server client sends and takes apart the one it gets back.
 * Requests and notices become JSON objects, framed() joins them into one input string, and once
 * the server has run, messagesOf() cuts its output into messages that answerTo() and
 * publishedFor() search. Places found with placeOf() feed at() and range(). The functions keep no
 * state between calls; ExampleWorkspace alone owns something, its temporary folder.
 */
#include "tests/tools/hmilsp/lspsession.h"

#include "tests/support/zttest/fileutil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace lsptest {

std::string framed(const std::vector<json> &messages)
{
    std::string out;
    for (const json &message : messages) {
        // Content-Length counts bytes and dump() returns UTF-8, so body.size() is the right length
        // for non-ASCII text too.
        const std::string body = message.dump();
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    return out;
}

std::vector<json> messagesOf(const std::string &output)
{
    std::vector<json> messages;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t headerEnd = output.find("\r\n\r\n", at);
        const std::string header = output.substr(at, headerEnd - at);
        if (headerEnd == std::string::npos || header.compare(0, 16, "Content-Length: ") != 0) {
            ADD_FAILURE() << "no header at " << at << ": " << output.substr(at, 80);
            break;
        }
        const std::size_t length = std::stoul(header.substr(16));
        messages.push_back(json::parse(output.substr(headerEnd + 4, length)));
        // With "Content-Length: 2", a blank line and {}, the header ends at 17, the body starts at
        // 21 and the next message at 23.
        at = headerEnd + 4 + length;
    }
    return messages;
}

json request(int id, const char *method, const json &params)
{
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}

json notice(const char *method, const json &params)
{
    return json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

json at(const std::string &uri, std::size_t line, std::size_t character)
{
    return json{{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}};
}

json answerTo(const std::vector<json> &messages, int id)
{
    // A server can send requests of its own, which carry an id as well, so a message with a method
    // is passed over.
    for (const json &message : messages)
        if (message.contains("id") && message["id"] == id && !message.contains("method"))
            return message;
    ADD_FAILURE() << "no answer to request " << id;
    return json();
}

std::vector<json> publishedFor(const std::vector<json> &messages, const std::string &uri)
{
    std::vector<json> out;
    for (const json &message : messages)
        if (message.value("method", "") == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri)
            out.push_back(message["params"]);
    return out;
}

std::string fileUri(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string generic = path;
    for (char &c : generic)
        if (c == '\\')
            c = '/';
    std::string uri = "file://";
    if (generic.size() > 1 && generic[1] == ':') {
        uri += "/";
        generic[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(generic[0])));
    }
    for (std::size_t i = 0; i < generic.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(generic[i]);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || (c == ':' && i == 1))
            uri.push_back(static_cast<char>(c));
        else
            uri += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return uri;
}

Place placeOf(const std::string &text, const std::string &needle, std::size_t skip)
{
    const std::size_t offset = text.find(needle, skip);
    EXPECT_NE(std::string::npos, offset) << needle;
    Place place;
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    // When needle is missing, offset is npos and the bound on text.size() is what ends the loop.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++place.line;
    place.character = lineStart == std::string::npos ? offset : offset - lineStart - 1;
    return place;
}

ExampleWorkspace::ExampleWorkspace()
{
    for (const char *file : {"hmi/main.xml", "hmi/intro.xml", "hmi/forms.xml", "hmi/pages.xml", "compact/main.txt",
                             "compact/intro.txt", "compact/forms.txt", "compact/pages.txt"})
        dir.write(file, zttest::readFile(std::string(ZT_EXAMPLE_DIR) + "/" + file));
    // copy_file makes no folders, so res has to exist first.
    std::filesystem::create_directories(dir / "res");
    std::filesystem::copy_file(std::string(ZT_EXAMPLE_DIR) + "/res/example.pak", dir / "res/example.pak");
}

std::string ExampleWorkspace::text(const std::string &relative) const
{
    return zttest::readFile(path(relative));
}

json range(std::size_t line, std::size_t character, std::size_t endLine, std::size_t endCharacter)
{
    return json{{"start", {{"line", line}, {"character", character}}},
                {"end", {{"line", endLine}, {"character", endCharacter}}}};
}

} // namespace lsptest
