// hmilsp's core driven in process: positions in both encodings, framing,
// texts cut anywhere, a long run of edits, files outside any description.
#include "tests/tools/hmilsp/lspsession.h"
#include "tools/hmilsp/languageserver.h"
#include "tools/hmilsp/messageframing.h"
#include "tools/hmilsp/textdocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using lsptest::json;

// "a" 1 byte, "ü" 2 bytes (1 unit), "€" 3 bytes (1 unit), "😀" 4 bytes
// (2 units), then a second line.
const std::string kMixed = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z\r\nsecond";

// Each row is one offset with the character it has in both encodings, and is checked both ways,
// from offset to position and back.
TEST(HmilspTextDocument, PositionsInBothEncodings)
{
    const ZT::CTextDocument document(kMixed);
    struct Row {
        std::size_t offset;
        std::size_t utf16;
        std::size_t utf8;
        std::size_t line;
    };
    const Row rows[] = {
        {0, 0, 0, 0},   {1, 1, 1, 0},   {3, 2, 3, 0},  {6, 3, 6, 0},
        {10, 5, 10, 0}, {11, 6, 11, 0}, {13, 0, 0, 1}, {19, 6, 6, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.offset);
        const ZT::CTextPosition utf16 = document.positionAt(row.offset, ZT::PositionEncoding::Utf16);
        EXPECT_EQ(row.line, utf16.line);
        EXPECT_EQ(row.utf16, utf16.character);
        EXPECT_EQ(row.utf8, document.positionAt(row.offset, ZT::PositionEncoding::Utf8).character);
        ZT::CTextPosition back;
        back.line = row.line;
        back.character = row.utf16;
        EXPECT_EQ(row.offset, document.offsetAt(back, ZT::PositionEncoding::Utf16));
        back.character = row.utf8;
        EXPECT_EQ(row.offset, document.offsetAt(back, ZT::PositionEncoding::Utf8));
    }
    // Past a line's end is its end; past the last line, the text's end.
    ZT::CTextPosition far;
    far.line = 0;
    far.character = 99;
    EXPECT_EQ(11u, document.offsetAt(far, ZT::PositionEncoding::Utf16));
    far.line = 7;
    EXPECT_EQ(kMixed.size(), document.offsetAt(far, ZT::PositionEncoding::Utf16));
}

TEST(HmilspFraming, MessagesAndBrokenHeaders)
{
    struct Row {
        const char *name;
        std::string input;
        std::vector<std::string> bodies;
        ZT::CMessageReader::Result last;
    };
    // The first row also has a header that is not the length, a name in lower case and no space
    // after the colon, and still both bodies must come out. An empty input is a plain End and not
    // an error.
    const Row rows[] = {
        {"two messages",
         "Content-Length: 2\r\n\r\n{}Content-Type: x\r\ncontent-length:3\r\n\r\n[1]",
         {"{}", "[1]"},
         ZT::CMessageReader::End},
        {"no length", "Content-Type: x\r\n\r\n{}", {}, ZT::CMessageReader::Broken},
        {"cut body", "Content-Length: 10\r\n\r\n{}", {}, ZT::CMessageReader::Broken},
        {"too long", "Content-Length: 99999999999\r\n\r\n", {}, ZT::CMessageReader::Broken},
        {"empty", "", {}, ZT::CMessageReader::End},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A temporary file is opened in binary mode, so the line ends of the headers and the byte
        // counts stay exact.
        std::FILE *file = std::tmpfile();
        ASSERT_NE(nullptr, file);
        std::fwrite(row.input.data(), 1, row.input.size(), file);
        // Needed between writing and reading on one stream; it also puts the reader at the first
        // byte.
        std::rewind(file);
        ZT::CMessageReader reader(file);
        std::vector<std::string> bodies;
        std::string body;
        ZT::CMessageReader::Result result;
        while ((result = reader.next(body)) == ZT::CMessageReader::Message)
            bodies.push_back(body);
        std::fclose(file);
        EXPECT_EQ(row.bodies, bodies);
        EXPECT_EQ(row.last, result);
    }
    EXPECT_EQ("Content-Length: 2\r\n\r\n{}", ZT::frameMessage("{}"));
}

// Drives one server per test through handle(), whose return value holds the messages sent back, so
// a test reads the answers straight from the call.
class HmilspCore : public ::testing::Test
{
protected:
    std::vector<json> send(const json &message) { return server.handle(message); }
    // Has to come before the first document of a test. A failed ASSERT in here leaves this
    // function alone, not the test that called it.
    void start(const json &capabilities = json::object())
    {
        const std::vector<json> out = send(lsptest::request(
            1, "initialize", {{"rootUri", lsptest::fileUri(workspace.dir.path())}, {"capabilities", capabilities}}));
        ASSERT_EQ(1u, out.size());
        encoding = out[0]["result"]["capabilities"]["positionEncoding"];
    }
    std::vector<json> open(const std::string &uri, const std::string &text, int version = 1)
    {
        return send(lsptest::notice(
            "textDocument/didOpen",
            {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", version}, {"text", text}}}}));
    }
    std::vector<json> replaceAll(const std::string &uri, const std::string &text, int version)
    {
        return send(lsptest::notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                                               {"contentChanges", {{{"text", text}}}}}));
    }

    lsptest::ExampleWorkspace workspace;
    ZT::CLanguageServer server;
    json encoding;
};

// Every text the author may have typed so far (the example cut at every
// 50th byte) gets an answer to each request, and its diagnostics.
TEST_F(HmilspCore, HalfTypedDocumentsAreAnswered)
{
    start();
    for (const char *file :
         {"hmi/forms.xml", "hmi/pages.xml", "hmi/main.xml", "compact/forms.txt", "compact/main.txt"}) {
        const std::string whole = workspace.text(file);
        const std::string uri = workspace.uri(file);
        // The whole text goes in once here; the cuts below stop at the last multiple of 50 and may
        // not reach it.
        open(uri, whole);
        int version = 1;
        for (std::size_t cut = 0; cut <= whole.size(); cut += 50) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(cut));
            const std::string text = whole.substr(0, cut);
            const std::vector<json> changed = replaceAll(uri, text, ++version);
            EXPECT_EQ(1u, lsptest::publishedFor(changed, uri).size());
            // The added byte is a mark to search for, which gives a place even when the text is
            // empty. It is in the searched copy alone and is not sent to the server.
            const lsptest::Place end = lsptest::placeOf(text + "\x01", "\x01");
            // At cut 100 this is the character at byte 50; at cut 0 it is the mark itself, so both
            // places are the same. The index stays in range, as the text is cut bytes long and the
            // mark follows it.
            const lsptest::Place middle =
                lsptest::placeOf(text + "\x01", std::string(1, (text + "\x01")[cut / 2]), cut / 2);
            int id = 100;
            for (const char *method : {"textDocument/completion", "textDocument/hover", "textDocument/definition",
                                       "textDocument/documentSymbol"}) {
                for (const lsptest::Place &place : {end, middle}) {
                    const std::vector<json> answer =
                        send(lsptest::request(++id, method, lsptest::at(uri, place.line, place.character)));
                    ASSERT_EQ(1u, answer.size());
                    EXPECT_EQ(id, answer[0]["id"]);
                    // The result may be null, but the key has to be there: an error answer would
                    // lack it.
                    EXPECT_TRUE(answer[0].contains("result")) << answer[0].dump();
                }
            }
        }
        send(lsptest::notice("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}));
    }
}

// A long run of edits holds no more than the texts open.
TEST_F(HmilspCore, TenThousandEditsStayBounded)
{
    start();
    const std::string uri = workspace.uri("hmi/forms.xml");
    const std::string text = workspace.text("hmi/forms.xml");
    open(uri, text);
    const lsptest::Place title = lsptest::placeOf(text, "ZT navigation demo");
    std::size_t heldAfterFirst = 0;
    std::size_t published = 0;
    for (int edit = 0; edit < 10000; ++edit) {
        // Type a letter into the title, then take it away again.
        const bool typing = edit % 2 == 0;
        // Typing uses an empty range, which inserts; taking away uses a range of one character and
        // an empty text. Edits 0 and 1 thus give back the text as opened, and so does every later
        // pair.
        const json change = {
            {"range", lsptest::range(title.line, title.character, title.line, title.character + (typing ? 0 : 1))},
            {"text", typing ? "X" : ""}};
        const std::vector<json> out =
            send(lsptest::notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", edit + 2}}},
                                                            {"contentChanges", {change}}}));
        published += lsptest::publishedFor(out, uri).size();
        // Measured after the first pair and not after the first edit: the text is then as long as
        // it is after edit 9999, so the two sizes can be compared exactly.
        if (edit == 1)
            heldAfterFirst = server.heldBytes();
    }
    EXPECT_EQ(10000u, published);
    EXPECT_EQ(1u, server.openDocumentCount());
    EXPECT_EQ(heldAfterFirst, server.heldBytes());
    EXPECT_EQ(2u, server.descriptionCount()); // the example's XML and compact configurations
    const std::vector<json> hover =
        send(lsptest::request(7, "textDocument/hover", lsptest::at(uri, title.line, title.character)));
    ASSERT_EQ(1u, hover.size());
    EXPECT_EQ(text, workspace.text("hmi/forms.xml")); // the disk is never written
}

// A file no configuration names gets empty answers.
TEST_F(HmilspCore, FilesOutsideEveryDescription)
{
    start();
    const std::string uri = lsptest::fileUri(
        workspace.dir.write("other/notes.xml", "<hmi>\n  <widget name=\"a\" class=\"CPanel\"/>\n</hmi>\n"));
    open(uri, workspace.text("other/notes.xml"));
    struct Row {
        const char *method;
        json expected;
    };
    // Completion and symbols come back as empty arrays, hover and definition as null; either way
    // there is a result and not an error.
    const Row rows[] = {
        {"textDocument/completion", json::array()},
        {"textDocument/hover", nullptr},
        {"textDocument/definition", nullptr},
        {"textDocument/documentSymbol", json::array()},
    };
    int id = 10;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.method);
        const std::vector<json> out = send(lsptest::request(++id, row.method, lsptest::at(uri, 1, 20)));
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(row.expected, out[0]["result"]);
    }
}

// Characters count as the client agreed: UTF-16 units unless it offers
// UTF-8.
TEST(HmilspEncoding, RangesCountInTheAgreedEncoding)
{
    struct Row {
        json offered;
        const char *agreed;
        // 29 in UTF-16 units, 34 in bytes: 2 of indent, 14 up to the name, the name itself as 4 or
        // 9, and 9 from its closing quote to the start of the value.
        std::size_t classStart; // of the class value after a name of ü€😀
    };
    // <widget name="ü€😀" class="CPanle"/>: the value starts after 22 bytes
    // of ASCII and 9 bytes (4 UTF-16 units) of name.
    const Row rows[] = {
        {json::array(), "utf-16", 2 + 14 + 4 + 9},
        {{"utf-16"}, "utf-16", 2 + 14 + 4 + 9},
        {{"utf-8", "utf-16"}, "utf-8", 2 + 14 + 9 + 9},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.agreed);
        // Fresh for each row, since the encoding is agreed in the answer to initialize.
        lsptest::ExampleWorkspace workspace;
        ZT::CLanguageServer server;
        const std::vector<json> init =
            server.handle(lsptest::request(1, "initialize",
                                           {{"rootUri", lsptest::fileUri(workspace.dir.path())},
                                            {"capabilities", {{"general", {{"positionEncodings", row.offered}}}}}}));
        EXPECT_EQ(row.agreed, init[0]["result"]["capabilities"]["positionEncoding"]);
        std::string forms = workspace.text("hmi/forms.xml");
        const std::string entry = "  <widget name=\"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\" class=\"CPanle\"/>\n";
        // Put in before the last closing tag, so the entries ahead of it keep their lines. The
        // line number is taken from the changed text, which goes to the server with didOpen and is
        // not written to the workspace.
        const std::size_t end = forms.rfind("</hmi>");
        forms.insert(end, entry);
        const std::size_t line = lsptest::placeOf(forms, entry).line;
        const std::string uri = workspace.uri("hmi/forms.xml");
        const std::vector<json> out = server.handle(lsptest::notice(
            "textDocument/didOpen",
            {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", forms}}}}));
        const std::vector<json> published = lsptest::publishedFor(out, uri);
        ASSERT_EQ(1u, published.size());
        // The unknown class, then where the loader stops reading.
        ASSERT_EQ(2u, published[0]["diagnostics"].size()) << published[0].dump();
        EXPECT_EQ("unknown-class", published[0]["diagnostics"][0]["code"]);
        EXPECT_EQ("reading-stops", published[0]["diagnostics"][1]["code"]);
        // The six letters of CPanle are ASCII, so the range is 6 long in both encodings and just
        // its start moves.
        EXPECT_EQ(lsptest::range(line, row.classStart, line, row.classStart + 6),
                  published[0]["diagnostics"][0]["range"]);
    }
}

} // namespace
