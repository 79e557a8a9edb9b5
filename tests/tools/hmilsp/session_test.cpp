// hmilsp driven through real pipes by a scripted client, as an editor
// would drive it: open the example, make a mistake and fix it, ask for
// completion, hover and definitions, shut down. Every answer expected is
// written from the protocol and the example's files.
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/tools/hmilsp/lspsession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using lsptest::json;
using lsptest::placeOf;
using lsptest::range;

// A set, so that the order of the server's items does not matter; repeated labels collapse into
// one. A null result, as from a request without an answer, gives an empty set.
std::set<std::string> labelsOf(const json &items)
{
    std::set<std::string> labels;
    for (const json &item : items)
        labels.insert(item["label"].get<std::string>());
    return labels;
}

// The first item with the label, or null. Indexing the returned null by a key gives null again, so
// a missing item shows up as a failed comparison in the caller and not as a crash.
json itemNamed(const json &items, const std::string &label)
{
    for (const json &item : items)
        if (item["label"] == label)
            return item;
    return json();
}

// Width and height of a PNG, from its IHDR chunk.
std::pair<int, int> pngSize(const std::string &bytes)
{
    // Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 00 is 256. The casts to
    // unsigned char matter where char is signed, since a byte from 0x80 up would otherwise spread
    // its sign bit over the higher bytes.
    auto u32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width is at 16 and
    // the height at 20. The input must hold at least 24 bytes.
    return {u32(16), u32(20)};
}

// The whole script is framed before the server starts, so no message in it can depend on an
// answer; ids and positions have to be known beforehand.
zttest::ProgramResult runServer(const std::vector<json> &messages, const std::vector<std::string> &args = {})
{
    return zttest::runProgram(ZT_HMILSP, args, std::string(), lsptest::framed(messages));
}

// Takes request id 1, so a script that starts with it numbers its own requests from 2. The
// server's root is the temporary copy, not the example's own folder.
json initializeFor(const lsptest::ExampleWorkspace &workspace)
{
    return lsptest::request(1, "initialize",
                            {{"processId", nullptr},
                             {"rootUri", lsptest::fileUri(workspace.dir.path())},
                             {"capabilities", json::object()}});
}

TEST(HmilspSession, AnEditorsSessionOnTheExample)
{
    lsptest::ExampleWorkspace workspace;
    const std::string forms = workspace.text("hmi/forms.xml");
    const std::string uri = workspace.uri("hmi/forms.xml");

    // Places in hmi/forms.xml, found in its text.
    const lsptest::Place width = placeOf(forms, "width\">800");                    // main's first property name
    // The needle starts at the opening quote, to tell the name x from other letters; the request
    // below adds 1 to reach the name itself.
    const lsptest::Place xName = placeOf(forms, "\"x\">20");                       // title's property x
    const lsptest::Place labelClass = placeOf(forms, "CLabel\" parent=\"main\">"); // title's class
    const lsptest::Place signal = placeOf(forms, "clicked()");                     // the connection's signal text
    const lsptest::Place channel = placeOf(forms, "nextPage()");                   // its member text
    const lsptest::Place colour = placeOf(forms, "#1b2838");                       // main's background
    const lsptest::Place image = placeOf(forms, "icons\\10.png");                  // logo's image
    // Other entries may have main as their parent too, so the search starts at title's name and
    // takes the first match after it.
    const lsptest::Place parent = placeOf(forms, "main\">", forms.find("name=\"title\"")); // title's parent
    const lsptest::Place mainName = placeOf(forms, "main\" class=\"CPanel\"");             // the entry that made main
    const lsptest::Place to = placeOf(forms, "tabs</to>");
    const lsptest::Place tabsName = placeOf(forms, "tabs\" class=\"CTabControl\" parent=\"main\"");

    // Replaces the five letters of "width" with five others. As the length stays the same, the fix
    // can use the same range, and the places found in the original text stay valid throughout.
    const json typo = {{"range", range(width.line, width.character, width.line, width.character + 5)},
                       {"text", "widht"}};
    const json fix = {{"range", range(width.line, width.character, width.line, width.character + 5)},
                      {"text", "width"}};
    // The order matters: the two changes leave version 3 equal to the text opened as version 1, so
    // requests 2 to 10 run on a text without the typo, at the places computed above. Shutdown has
    // to come before exit for the status 0 expected below.
    const std::vector<json> script = {
        initializeFor(workspace),
        lsptest::notice("initialized", json::object()),
        lsptest::notice("textDocument/didOpen",
                        {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", forms}}}}),
        lsptest::notice("textDocument/didChange",
                        {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", {typo}}}),
        lsptest::notice("textDocument/didChange",
                        {{"textDocument", {{"uri", uri}, {"version", 3}}}, {"contentChanges", {fix}}}),
        lsptest::request(2, "textDocument/completion", lsptest::at(uri, xName.line, xName.character + 1)),
        lsptest::request(3, "textDocument/completion", lsptest::at(uri, labelClass.line, labelClass.character)),
        lsptest::request(4, "textDocument/completion", lsptest::at(uri, signal.line, signal.character)),
        lsptest::request(5, "textDocument/completion", lsptest::at(uri, channel.line, channel.character + 2)),
        lsptest::request(6, "textDocument/hover", lsptest::at(uri, width.line, width.character + 2)),
        lsptest::request(7, "textDocument/hover", lsptest::at(uri, colour.line, colour.character + 3)),
        lsptest::request(8, "textDocument/hover", lsptest::at(uri, image.line, image.character)),
        lsptest::request(9, "textDocument/definition", lsptest::at(uri, parent.line, parent.character + 1)),
        lsptest::request(10, "textDocument/definition", lsptest::at(uri, to.line, to.character)),
        lsptest::request(11, "shutdown", nullptr),
        lsptest::notice("exit", nullptr),
    };
    const zttest::ProgramResult result = runServer(script);
    ASSERT_EQ(0, result.status) << result.err;
    const std::vector<json> messages = lsptest::messagesOf(result.out);

    const json init = lsptest::answerTo(messages, 1)["result"]["capabilities"];
    // The client announced no encodings, which leaves the protocol's default. Places are counted
    // in bytes, and for ASCII text these are the same as UTF-16 units.
    EXPECT_EQ("utf-16", init["positionEncoding"]);
    EXPECT_EQ(2, init["textDocumentSync"]["change"]); // incremental
    EXPECT_EQ(true, init["hoverProvider"]);
    EXPECT_EQ(true, init["definitionProvider"]);
    EXPECT_EQ(true, init["documentSymbolProvider"]);

    // Clean, then the typo at the property's name, then clean again.
    const std::vector<json> published = lsptest::publishedFor(messages, uri);
    // One publication for the opening and one for each change, so the server may neither merge the
    // two changes nor publish again for the later requests. A fatal check, because the elements
    // are indexed next.
    ASSERT_EQ(3u, published.size()) << result.out;
    EXPECT_EQ((json{{"uri", uri}, {"version", 1}, {"diagnostics", json::array()}}), published[0]);
    // The objects are compared whole, so an additional key would fail as well. The range covers
    // the property's name only, not its value or the entry around it.
    const json mistake = {{"range", range(width.line, width.character, width.line, width.character + 5)},
                          {"severity", 1},
                          {"source", "hmicheck"},
                          {"code", "unknown-property"},
                          {"message", "CPanel has no property 'widht' (did you mean 'width'?)"}};
    EXPECT_EQ((json{{"uri", uri}, {"version", 2}, {"diagnostics", {mistake}}}), published[1]);
    EXPECT_EQ((json{{"uri", uri}, {"version", 3}, {"diagnostics", json::array()}}), published[2]);

    // Property names of CLabel, each with its type and the class that
    // declares it (platform/vitrine/widget.h).
    const json properties = lsptest::answerTo(messages, 2)["result"];
    for (const char *name : {"x", "y", "width", "height", "title", "textColor", "font", "background", "image"})
        EXPECT_EQ(1u, labelsOf(properties).count(name)) << name;
    // sortText is copied from the answer itself: the item must have the key, but its value is left
    // open. Label, kind and detail are fixed, and no other key may appear.
    EXPECT_EQ((json{{"label", "textColor"},
                    {"kind", 10},
                    {"detail", "color (CColor*, declared by CWidget)"},
                    {"sortText", itemNamed(properties, "textColor")["sortText"]}}),
              itemNamed(properties, "textColor"));
    EXPECT_EQ("int (int, declared by CWidget)", itemNamed(properties, "x")["detail"]);
    EXPECT_EQ(0u, labelsOf(properties).count("barHeight")); // CTabControl's, not CLabel's

    // Class names: every producer, Vitrine's and the loader's own.
    const std::set<std::string> classes = labelsOf(lsptest::answerTo(messages, 3)["result"]);
    for (const char *name : {"CWidget", "CPanel", "CButton", "CMenuButton", "CLabel", "CImageBox", "CListBox",
                             "CScrollBar", "CButtonGroup", "CTabControl", "CMapPanel", "CMap", "CStartupFlash"})
        EXPECT_EQ(1u, classes.count(name)) << name;
    // The detail names the whole chain of base classes, the nearest first.
    EXPECT_EQ("class, derived from CButton, CWidget, CObject",
              itemNamed(lsptest::answerTo(messages, 3)["result"], "CMenuButton")["detail"]);

    // The sender "next" is a CMenuButton: its signals (button.h, and
    // CObject's), with the text connect gets.
    const json signals = lsptest::answerTo(messages, 4)["result"];
    // An exact set, unlike the checks by count above: a signal too many fails, such as one from a
    // class that CMenuButton does not derive from.
    EXPECT_EQ((std::set<std::string>{"destroyed(CObject*)", "clicked()", "pressed()", "released()", "toggled(bool)",
                                     "dragged(int,int)"}),
              labelsOf(signals));
    EXPECT_EQ("signal of CButton: 0clicked()", itemNamed(signals, "clicked()")["detail"]);
    // The receiver "tabs" is a CTabControl; the fourth element is a channel.
    const json channels = lsptest::answerTo(messages, 5)["result"];
    // Request 5 has its cursor two characters into nextPage(), yet show() and hide() are expected
    // too: the list is not narrowed to what begins with "ne".
    EXPECT_EQ((std::set<std::string>{"update()", "show()", "hide()", "nextPage()", "previousPage()", "showPage(int)"}),
              labelsOf(channels));
    EXPECT_EQ("channel of CTabControl: 1nextPage()", itemNamed(channels, "nextPage()")["detail"]);

    // The cursor stood on the third letter, while the range returned spans the whole name, 5
    // characters.
    EXPECT_EQ(
        (json{{"contents", {{"kind", "markdown"}, {"value", "property `width` of type `int`, declared by `CWidget`"}}},
              {"range", range(width.line, width.character, width.line, width.character + 5)}}),
        lsptest::answerTo(messages, 6)["result"]);
    // Hex 1b, 28 and 38 are 27, 40 and 56. Six digits give no alpha, which is then reported as
    // 255. The range of 7 characters includes the #.
    EXPECT_EQ(
        (json{{"contents", {{"kind", "markdown"}, {"value", "color `#1b2838`: red 27, green 40, blue 56, alpha 255"}}},
              {"range", range(colour.line, colour.character, colour.line, colour.character + 7)}}),
        lsptest::answerTo(messages, 7)["result"]);
    // The expected size comes from the source image, the server's answer from the packet copied
    // into the workspace. The packet must therefore hold this image byte for byte; when the icon
    // is changed, the packet has to be rebuilt with it.
    const std::string png = zttest::readFile(std::string(ZT_EXAMPLE_SOURCE) + "/images/icons/10.png");
    const std::pair<int, int> size = pngSize(png);
    EXPECT_EQ("image `icons\\10.png`: " + std::to_string(size.first) + " x " + std::to_string(size.second) +
                  " pixels, " + std::to_string(png.size()) + " bytes in the packet",
              lsptest::answerTo(messages, 8)["result"]["contents"]["value"]);

    // The target is the name's text in the entry that made the widget, 4 characters for "main",
    // and not the entry as a whole.
    EXPECT_EQ((json{{"uri", uri},
                    {"range", range(mainName.line, mainName.character, mainName.line, mainName.character + 4)}}),
              lsptest::answerTo(messages, 9)["result"]);
    EXPECT_EQ((json{{"uri", uri},
                    {"range", range(tabsName.line, tabsName.character, tabsName.line, tabsName.character + 4)}}),
              lsptest::answerTo(messages, 10)["result"]);
    // A null result is what shutdown returns. A missing answer would read as null here too, but
    // answerTo() has then already recorded a failure.
    EXPECT_EQ(json(nullptr), lsptest::answerTo(messages, 11)["result"]);
}

// The end of a session: exit after shutdown is status 0, without it 1;
// requests before initialize and after shutdown are refused.
TEST(HmilspSession, LifecycleAndRefusals)
{
    struct Row {
        const char *name;
        std::vector<json> script;
        int status;
        std::vector<std::pair<int, int>> errors; // request id, error code
    };
    // Each row runs a server of its own. The codes are those of JSON-RPC and the protocol: -32002
    // not initialized, -32600 invalid request, -32601 unknown method, -32602 invalid parameters.
    // The last row also sends a number where hover needs a document object, and its status 0 shows
    // that neither error ends the session. In "after shutdown" the refused hover does not undo the
    // shutdown, so exit still gives 0.
    const Row rows[] = {
        {"exit after shutdown",
         {lsptest::request(1, "initialize", {{"capabilities", json::object()}}),
          lsptest::request(2, "shutdown", nullptr), lsptest::notice("exit", nullptr)},
         0,
         {}},
        {"exit without shutdown",
         {lsptest::request(1, "initialize", {{"capabilities", json::object()}}), lsptest::notice("exit", nullptr)},
         1,
         {}},
        {"before initialize",
         {lsptest::request(1, "textDocument/hover", lsptest::at("file:///a.xml", 0, 0)),
          lsptest::notice("exit", nullptr)},
         1,
         {{1, -32002}}},
        {"after shutdown",
         {lsptest::request(1, "initialize", {{"capabilities", json::object()}}),
          lsptest::request(2, "shutdown", nullptr),
          lsptest::request(3, "textDocument/hover", lsptest::at("file:///a.xml", 0, 0)),
          lsptest::notice("exit", nullptr)},
         0,
         {{3, -32600}}},
        {"unknown method",
         {lsptest::request(1, "initialize", {{"capabilities", json::object()}}),
          lsptest::request(2, "textDocument/rename", json::object()),
          lsptest::request(3, "textDocument/hover", {{"textDocument", 7}}), lsptest::request(4, "shutdown", nullptr),
          lsptest::notice("exit", nullptr)},
         0,
         {{2, -32601}, {3, -32602}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const zttest::ProgramResult result = runServer(row.script);
        // Not a fatal check, so the remaining rows run even when one fails.
        EXPECT_EQ(row.status, result.status) << result.err;
        const std::vector<json> messages = lsptest::messagesOf(result.out);
        // Rows without errors check the exit status and, through messagesOf(), that the output is
        // properly framed.
        for (const auto &error : row.errors)
            EXPECT_EQ(error.second, lsptest::answerTo(messages, error.first)["error"]["code"]);
    }
}

// A body that is no JSON is answered with a parse error; one without a
// usable length ends the session.
TEST(HmilspSession, BrokenInput)
{
    // The first length is correct: "{oops" is 5 bytes. Only the body is broken, so the server can
    // find the next header and has to answer initialize as usual. The last header has no number,
    // which leaves no way to tell where its body ends.
    const std::string input = "Content-Length: 5\r\n\r\n{oops" +
                              lsptest::framed({lsptest::request(1, "initialize", {{"capabilities", json::object()}})}) +
                              "Content-Length: x\r\n\r\n{}";
    // Raw input instead of runServer(), because framed() can only write valid JSON with a matching
    // length.
    const zttest::ProgramResult result = zttest::runProgram(ZT_HMILSP, {}, std::string(), input);
    EXPECT_EQ(1, result.status);
    const std::vector<json> messages = lsptest::messagesOf(result.out);
    // Two answers for three frames: the last one ends the session without a reply. The first
    // answer is taken by position, as its id is null; no id could be read from the broken body.
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(-32700, messages[0]["error"]["code"]);
    EXPECT_EQ(json(nullptr), messages[0]["id"]);
    EXPECT_TRUE(messages[1]["result"].contains("capabilities"));
}

} // namespace
