// What decides which code the server runs and what it reads: libraries
// come from the command line and the user's settings only, never from a
// workspace's files or the client's settings; the schema names the classes
// the server knows.
#include "platform/basalt/xmlfile.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/tools/hmilsp/lspsession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lsptest::json;

// A form file using the plug-in's class CGauge.
const char kGaugeForms[] = "<hmi>\n"
                           "  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n"
                           "  <widget name=\"gauge\" class=\"CGauge\" parent=\"main\"/>\n"
                           "</hmi>\n";
// The configuration the server is pointed at; it names forms.xml, which the test writes into the
// same folder.
const char kGaugeConfig[] = "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n";

// The path as a JSON string, quotes included, for settings files put together by hand. dump()
// doubles backslashes, so C:\a is written as "C:\\a"; pasted in raw, such a path would not be
// valid JSON.
std::string jsonPath(const std::string &path)
{
    return json(path).dump();
}

struct LoadRow {
    const char *name;
    bool userSettingsLoad; // the user's settings file names the library
    bool workspaceLoad;    // the workspace's .hmilsp.json names it
    bool clientLoad;       // initializationOptions and didChangeConfiguration name it
    bool gaugeKnown;
};

TEST(HmilspWorkspace, OnlyTheUsersSettingsLoadLibraries)
{
    // At most one source names the library in each row, so a wrong result points to that source.
    const LoadRow rows[] = {
        {"nobody names it", false, false, false, false},
        {"the workspace names it", false, true, false, false},
        {"the client's settings name it", false, false, true, false},
        {"the user's settings name it", true, false, false, true},
    };
    for (const LoadRow &row : rows) {
        SCOPED_TRACE(row.name);
        zttest::TempDir dir("hmilsp_load");
        dir.write("app/gui/main.xml", kGaugeConfig);
        dir.write("app/gui/forms.xml", kGaugeForms);
        const std::string load = "[" + jsonPath(ZT_GAUGE_LIBRARY) + "]";
        // The workspace's file names the configuration in every row and differs only in "load".
        // The server thus has a reason to read the file even where its "load" must have no effect.
        dir.write("app/.hmilsp.json", std::string("{\"configurations\": [\"gui/main.xml\"]") +
                                          (row.workspaceLoad ? ", \"load\": " + load : "") + "}");
        // The file lies in user/, beside app/ and so outside the root given to the server; it is
        // reached only through --settings. It exists in every row, as {} when it names no library.
        dir.write("user/settings.json", row.userSettingsLoad ? "{\"load\": " + load + "}" : "{}");
        const json clientSettings = row.clientLoad ? json{{"hmilsp", {{"load", {ZT_GAUGE_LIBRARY}}}}} : json::object();
        const std::string uri = lsptest::fileUri(dir.file("app/gui/forms.xml"));
        // The client's settings arrive by both ways a client has, at initialize and as a change,
        // and before the file is opened. Had either one loaded the library, the diagnostics and
        // the completion that follow would show it.
        const std::vector<json> script = {
            lsptest::request(1, "initialize",
                             {{"rootUri", lsptest::fileUri(dir.file("app"))},
                              {"capabilities", json::object()},
                              {"initializationOptions", clientSettings}}),
            lsptest::notice("workspace/didChangeConfiguration", {{"settings", clientSettings}}),
            lsptest::notice(
                "textDocument/didOpen",
                {{"textDocument", {{"uri", uri}, {"languageId", "xml"}, {"version", 1}, {"text", kGaugeForms}}}}),
            lsptest::request(2, "textDocument/completion", lsptest::at(uri, 2, 33)),
            lsptest::request(3, "shutdown", nullptr),
            lsptest::notice("exit", nullptr),
        };
        const zttest::ProgramResult result = zttest::runProgram(
            ZT_HMILSP, {"--settings", dir.file("user/settings.json")}, std::string(), lsptest::framed(script));
        ASSERT_EQ(0, result.status) << result.err;
        const std::vector<json> messages = lsptest::messagesOf(result.out);
        const std::vector<json> published = lsptest::publishedFor(messages, uri);
        // back() on an empty vector is undefined, hence the fatal check. Only the last publication
        // is compared, so the server may publish more than once.
        ASSERT_FALSE(published.empty()) << result.out;
        const json unknownClass = {{"range", lsptest::range(2, 30, 2, 36)},
                                   {"severity", 1},
                                   {"source", "hmicheck"},
                                   {"code", "unknown-class"},
                                   {"message", "no producer is registered for class 'CGauge' (misspelt, or its library "
                                               "not given with --load?)"}};
        // The loader stops at the entry; the checker says so over the whole entry.
        const json readingStops = {{"range", lsptest::range(2, 2, 2, 53)},
                                   {"severity", 2},
                                   {"source", "hmicheck"},
                                   {"code", "reading-stops"},
                                   {"message", "the loader stops reading forms.xml here: the rest is checked as if "
                                               "this entry, and those under it, were left out"}};
        bool gaugeOffered = false;
        const json classes = lsptest::answerTo(messages, 2)["result"];
        for (const json &item : classes)
            gaugeOffered = gaugeOffered || item["label"] == "CGauge";
        EXPECT_EQ(row.gaugeKnown, gaugeOffered);
        // Completion and diagnostics have to agree: a class that is offered causes no complaint,
        // one that is not gets both diagnostics, in this order, since JSON arrays compare by
        // position.
        if (row.gaugeKnown)
            EXPECT_EQ(json::array(), published.back()["diagnostics"]);
        else
            EXPECT_EQ(json::array({unknownClass, readingStops}), published.back()["diagnostics"]);
    }
}

TEST(HmilspWorkspace, TheSchemaNamesTheKnownClasses)
{
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The first row searches for the bare word CGauge, so without the library the name may appear
    // nowhere in the schema, not even in a description. The second loads the library from the
    // command line; CPanel among its expected texts shows that loading adds to the built-in
    // classes and does not replace them.
    const Row rows[] = {
        {{"--schema"},
         {"<xs:enumeration value=\"CTabControl\">", "<xs:enumeration value=\"barHeight\">",
          "<xs:enumeration value=\"color\">", "<xs:enumeration value=\"zt_uint16\">",
          "<xs:element name=\"connection\""},
         {"CGauge"}},
        {{"--schema", "--load", ZT_GAUGE_LIBRARY},
         {"<xs:enumeration value=\"CGauge\">", "<xs:enumeration value=\"level\">", "<xs:enumeration value=\"CPanel\">"},
         {}},
    };
    for (const Row &row : rows) {
        // With --schema the program gets no messages: it writes the schema to standard output and
        // ends with status 0.
        const zttest::ProgramResult result = zttest::runProgram(ZT_HMILSP, row.args, std::string());
        ASSERT_EQ(0, result.status) << result.err;
        for (const std::string &text : row.present)
            EXPECT_NE(std::string::npos, result.out.find(text)) << text;
        for (const std::string &text : row.absent)
            EXPECT_EQ(std::string::npos, result.out.find(text)) << text;
        // Well formed: one document an XML reader takes.
        const ZT::CXmlFile schema(result.out.data(), result.out.size(), 3);
        EXPECT_EQ(ZT::CXmlFile::Loaded, schema.getStatus());
    }
}

} // namespace
