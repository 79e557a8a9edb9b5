// Time from a change of an open form file to the diagnostics it makes:
// one incremental didChange handled, the description checked on the
// editor's text and its diagnostics built. On a copy of the example, and
// on a generated description of 1 000 widgets (one form, 999 buttons and
// labels with four properties each, 200 connections), both clean.
#include "platform/basalt/contract.h"
#include "tools/hmilsp/languageserver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error.
std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, since an output stream does not make them and the benchmarks
// start from a removed folder.
void writeAll(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string uriOf(const fs::path &path)
{
    return "file://" + fs::absolute(path).generic_string();
}

// The panel main and its children w1 to w999, odd ones buttons and even ones labels.
std::string thousandWidgets()
{
    std::string text = "<hmi>\n  <widget name=\"main\" class=\"CPanel\" active=\"1\">\n"
                       "    <property class=\"int\" name=\"width\">800</property>\n  </widget>\n";
    for (int i = 1; i < 1000; ++i) {
        const bool button = i % 2 == 1;
        text += "  <widget name=\"w" + std::to_string(i) + "\" class=\"" + (button ? "CButton" : "CLabel") +
                "\" parent=\"main\">\n"
                "    <property class=\"int\" name=\"x\">" +
                std::to_string(i % 800) +
                "</property>\n"
                "    <property class=\"int\" name=\"y\">" +
                std::to_string(i / 10) +
                "</property>\n"
                "    <property class=\"string\" name=\"title\">Item " +
                std::to_string(i) +
                "</property>\n"
                "    <property class=\"color\" name=\"background\">#1b2838</property>\n"
                "  </widget>\n";
    }
    // Steps through odd numbers only, so both ends are buttons: w1 to w3 first, w399 to w401 last,
    // 200 in all.
    for (int i = 1; i + 2 < 1000 && i < 400; i += 2)
        text += "  <connection><from>w" + std::to_string(i) + "</from><signal>clicked()</signal><to>w" +
                std::to_string(i + 2) + "</to><channel>click()</channel></connection>\n";
    return text + "</hmi>\n";
}

// A server with forms open on the description in folder, and the change
// that the benchmark makes again and again (a letter in and out of a
// title).
void measure(benchmark::State &state, const fs::path &folder, const std::string &forms, const std::string &needle)
{
    ZT::zt_setAssertHandler([](const char *, ZT::zt_int32, const char *) {});
    // Everything up to the loop is setup and is not timed, including the opening of the document
    // and its first check.
    ZT::CLanguageServer server;
    server.handle({{"jsonrpc", "2.0"},
                   {"id", 1},
                   {"method", "initialize"},
                   {"params", {{"rootUri", uriOf(folder)}, {"capabilities", json::object()}}}});
    const std::string text = readAll(folder / forms);
    const std::string uri = uriOf(folder / forms);
    server.handle(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didOpen"},
         {"params", {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", text}}}}}});
    // The needle must occur in the text, because the walk below reads every byte up to offset.
    const std::size_t offset = text.find(needle);
    // The protocol counts lines and characters from zero. character is a number of bytes, which
    // matches the protocol's UTF-16 units as long as the line is ASCII up to the needle.
    std::size_t line = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const std::size_t character = offset - lineStart;
    long long version = 1;
    std::size_t published = 0;
    for (auto _ : state) {
        // Read before version is raised in the message below. At version 1 an empty range inserts
        // X before the needle and goes out as version 2; at 2 the range covers that X and the
        // empty text removes it, as version 3. The text is thus back at its start after every two
        // passes and does not grow with the iterations.
        const bool typing = version % 2 == 1;
        const json change = {{"range",
                              {{"start", {{"line", line}, {"character", character}}},
                               {"end", {{"line", line}, {"character", character + (typing ? 0 : 1)}}}}},
                             {"text", typing ? "X" : ""}};
        const std::vector<json> out = server.handle(
            {{"jsonrpc", "2.0"},
             {"method", "textDocument/didChange"},
             {"params", {{"textDocument", {{"uri", uri}, {"version", ++version}}}, {"contentChanges", {change}}}}});
        published += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Without this, a server that answered the changes with nothing would show up as a very fast
    // one.
    if (published == 0)
        state.SkipWithError("no diagnostics were published");
}

// Works on a copy, laid out with hmi and res beside each other as in the example. The needle is a
// text in forms.xml and has to change along with it.
void Example(benchmark::State &state)
{
    const fs::path folder = fs::temp_directory_path() / "hmilsp_bench_example";
    fs::remove_all(folder);
    for (const char *file : {"hmi/main.xml", "hmi/intro.xml", "hmi/forms.xml", "hmi/pages.xml", "res/example.pak"})
        writeAll(folder / file, readAll(fs::path(ZT_EXAMPLE_DIR) / file));
    measure(state, folder, "hmi/forms.xml", "ZT navigation demo");
    fs::remove_all(folder);
}

void ThousandWidgets(benchmark::State &state)
{
    const fs::path folder = fs::temp_directory_path() / "hmilsp_bench_1000";
    fs::remove_all(folder);
    writeAll(folder / "res/example.pak", readAll(fs::path(ZT_EXAMPLE_DIR) / "res/example.pak"));
    writeAll(folder / "hmi/main.xml",
             "<hmi>\n  <imagepacket name=\"example.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    writeAll(folder / "hmi/forms.xml", thousandWidgets());
    // Item 500 is the title of a label about halfway through the file, so a long stretch of text
    // lies on either side of the edit. The edits go to the server only; the file on disk stays as
    // written.
    measure(state, folder, "hmi/forms.xml", "Item 500<");
    fs::remove_all(folder);
}

// The library may call each function several times with growing iteration counts until a run lasts
// a second, so each call builds its folder anew and removes it.
BENCHMARK(Example)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ThousandWidgets)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
