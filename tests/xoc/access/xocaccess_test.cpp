// xocaccess, the step of zt_xoc that writes the unit compiled in place of
// xocwin's output: the output included, then one table per generated class
// with properties saying which of them have READ and WRITE accessors. It
// takes the classes and accessors from the header, through the compiler's
// scanner and parser; the headers here are written by hand, and xocwin's
// output only has to be there.

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A marked class of a header, derived from `base`, with one ZT_PROPERTY
// line per entry of `properties` ("int level READ level WRITE setLevel").
std::string classText(const std::string &name, const std::vector<std::string> &properties,
                      const std::string &base = "CObject")
{
    std::string text = "class " + name + " : public " + base + "\n{\n\tZT_OBJECT\n";
    for (const std::string &property : properties)
        text += "\tZT_PROPERTY(" + property + ")\n";
    return text + "public:\n\t" + name + "();\n};\n\n";
}

std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

const std::vector<std::string> flashProperties = {
    "string images WRITE addImage",
    "zt_uint16 switchtime WRITE setSwitchtime",
    "zt_uint16 sticktime WRITE setSticktime",
    "zt_uint16 screenWidth WRITE setscreenWidth",
    "zt_uint16 screenHeight WRITE setscreenHeight",
};
// Read only, write only, neither.
const std::vector<std::string> mixedProperties = {"int a READ a", "int b WRITE setB", "int c"};
const std::vector<std::string> bareProperties = {"int a", "int b", "int c"};

// One that was not generated from a header: class declarations that all
// hold each other, more than xocwin cuts.
std::string refusedHeader()
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    return text;
}

struct ToolRun {
    int status;
    std::string unit;
    std::string head; // the unit's first two lines, naming xocwin's output
};

// Each run gets a directory of its own: tests run in parallel. The header
// is written, and xocwin's output stands beside it as `generated` says
// (no value: no file).
ToolRun runXocaccess(const std::string &header, const std::optional<std::string> &generated = std::string("//\n"))
{
    const zttest::TempDir dir("xocaccess");
    const std::string in = dir.file("in.h");
    const std::string xoc = dir.file("in_xoc.cpp");
    const std::string out = dir.file("out_unit.cpp");
    zttest::writeFile(in, header);
    if (generated)
        zttest::writeFile(xoc, *generated);
    const zttest::ProgramResult result = zttest::runProgram(ZT_XOCACCESS, {in, xoc, out}, dir.path());
    ToolRun run;
    run.status = result.status;
    run.unit = zttest::readFile(out);
    run.head =
        "// Written by xocaccess: xocwin's output, then its property accessor tables.\n#include \"" + xoc + "\"\n";
    return run;
}

TEST(Xocaccess, WritesOneTablePerClassWithProperties)
{
    struct Row {
        const char *what;
        std::string header;
        std::string tables;
    };
    const Row rows[] = {
        {"startup flash shape", crlf(classText("CSplashScreen", flashProperties, "CThread")),
         "static const ::ZT::CPropertyAccessors s_xoc_access_CSplashScreen(&CSplashScreen::s_MetaObject, "
         "\"wwwww\");\n"},
        {"read only, write only, neither", crlf(classText("_C_1", mixedProperties)),
         "static const ::ZT::CPropertyAccessors s_xoc_access__C_1(&_C_1::s_MetaObject, \"rw-\");\n"},
        {"LF line ends", classText("_C_1", mixedProperties),
         "static const ::ZT::CPropertyAccessors s_xoc_access__C_1(&_C_1::s_MetaObject, \"rw-\");\n"},
        {"both accessors, in either order",
         classText("CBoth", {"int level READ level WRITE setLevel", "CString title WRITE setTitle READ title"}),
         "static const ::ZT::CPropertyAccessors s_xoc_access_CBoth(&CBoth::s_MetaObject, \"bb\");\n"},
        {"namespaces, a class without properties between two with",
         crlf("namespace ns1 {\n" + classText("CA", bareProperties) + classText("CNone", {}) +
              classText("CFlash2", flashProperties) + "}\n"),
         "static const ::ZT::CPropertyAccessors s_xoc_access_CA(&CA::s_MetaObject, \"---\");\n"
         "static const ::ZT::CPropertyAccessors s_xoc_access_CFlash2(&CFlash2::s_MetaObject, \"wwwww\");\n"},
        {"an unmarked class is not generated",
         "class CPlain\n{\n\tZT_PROPERTY(int a READ a)\n};\n\n" + classText("_C_1", mixedProperties),
         "static const ::ZT::CPropertyAccessors s_xoc_access__C_1(&_C_1::s_MetaObject, \"rw-\");\n"},
        {"only a class without properties", crlf(classText("CNone", {})), ""},
        {"UTF-8 class name", crlf(classText("C\xC3\x9C", mixedProperties)),
         "static const ::ZT::CPropertyAccessors s_xoc_access_C\xC3\x9C(&C\xC3\x9C::s_MetaObject, \"rw-\");\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = runXocaccess(row.header);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(run.head + row.tables, run.unit);
    }
}

// Whatever it cannot vouch for stops the build and leaves no unit behind.
TEST(Xocaccess, RefusesWhatItCannotReadExactly)
{
    struct Row {
        const char *what;
        std::string header;
        std::optional<std::string> generated;
    };
    const std::string flash = classText("CSplashScreen", flashProperties, "CThread");
    const Row rows[] = {
        {"empty output: no marked class", "class CPlain\n{\n};\n", ""},
        {"empty output: the header was refused", refusedHeader(), ""},
        {"no marked class, whatever the output", "class CPlain\n{\n};\n", "//\n"},
        {"xocwin wrote nothing at all", flash, std::nullopt},
        {"xocwin's output is empty", flash, ""},
        {"the same class twice", flash + flash, "//\n"},
        {"class name that is no identifier", classText("C-D", mixedProperties), "//\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = runXocaccess(crlf(row.header), row.generated);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ("", run.unit);
    }
    // A header that is not there.
    const zttest::TempDir dir("xocaccess");
    zttest::writeFile(dir.file("in_xoc.cpp"), "//\n");
    EXPECT_EQ(
        1, zttest::runProgram(ZT_XOCACCESS, {dir.file("in.h"), dir.file("in_xoc.cpp"), dir.file("out.cpp")}, dir.path())
               .status);
    EXPECT_EQ("", zttest::readFile(dir.file("out.cpp")));
}

TEST(Xocaccess, UsageWithoutTheThreeFiles)
{
    const zttest::TempDir dir("xocaccess");
    EXPECT_EQ(2, zttest::runProgram(ZT_XOCACCESS, {dir.file("in.h"), dir.file("out.cpp")}, dir.path()).status);
}

// What xocwin's dispatcher of each class does with property ids, read from
// its output: the ids with a case in the read and the write block, and the
// count each block subtracts (-1 without the block).
struct Dispatch {
    std::vector<long> read;
    std::vector<long> write;
    long readCount = -1;
    long writeCount = -1;
};

std::map<std::string, Dispatch> dispatchersIn(const std::string &generated)
{
    std::map<std::string, Dispatch> found;
    const std::string head = "zt_int32 ";
    const std::string tail = "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)";
    Dispatch *current = nullptr;
    std::vector<long> *cases = nullptr;
    long *count = nullptr;
    std::size_t from = 0;
    for (std::size_t to = generated.find("\r\n"); to != std::string::npos;
         from = to + 2, to = generated.find("\r\n", from)) {
        const std::string line = generated.substr(from, to - from);
        if (line.compare(0, head.size(), head) == 0 && line.size() > head.size() + tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
            current = &found[line.substr(head.size(), line.size() - head.size() - tail.size())];
            cases = nullptr;
        } else if (current == nullptr) {
            continue;
        } else if (line == "}") {
            current = nullptr;
        } else if (line == "\telse if (_c == CMetaClass::ReadProperty)") {
            cases = &current->read;
            count = &current->readCount;
        } else if (line == "\telse if (_c == CMetaClass::WriteProperty)") {
            cases = &current->write;
            count = &current->writeCount;
        } else if (cases != nullptr && line.compare(0, 8, "\t\t\tcase ") == 0) {
            cases->push_back(std::stol(line.substr(8)));
        } else if (cases != nullptr && line.compare(0, 8, "\t\tid -= ") == 0) {
            *count = std::stol(line.substr(8));
        }
    }
    return found;
}

// The table of each class, from the unit: class name -> letters.
std::map<std::string, std::string> tablesIn(const std::string &unit)
{
    std::map<std::string, std::string> found;
    const std::string head = "static const ::ZT::CPropertyAccessors s_xoc_access_";
    for (std::size_t at = unit.find(head); at != std::string::npos; at = unit.find(head, at + 1)) {
        const std::size_t name = at + head.size();
        const std::size_t open = unit.find("(&", name);
        const std::size_t letters = unit.find('"', open) + 1;
        found[unit.substr(name, open - name)] = unit.substr(letters, unit.find('"', letters) - letters);
    }
    return found;
}

// The tables and the dispatchers come from the same descriptions: for each
// generated class, a letter per property id the dispatcher subtracts, and
// 'r' or 'w' in it exactly where the read or the write block has a case.
TEST(Xocaccess, TablesAgreeWithXocwinsDispatchers)
{
    const std::string shapes = classText("CFlash", flashProperties, "CThread") + classText("CMixed", mixedProperties) +
                               classText("CBare", bareProperties) + classText("CNone", {}) +
                               classText("CReadOnly", {"int a READ a", "int b READ b"}, "CMixed");
    const std::string fixtures[] = {"foo.h", "host.h", "panel.h", "startupflash.h", "three.h"};
    std::vector<std::string> headers = {shapes};
    for (const std::string &name : fixtures)
        headers.push_back(zttest::readFile(std::string(FIXTURE_DIR) + "/" + name));
    for (const std::string &header : headers) {
        const zttest::TempDir dir("xocaccess");
        const std::string in = dir.file("in.h");
        zttest::writeFile(in, header);
        ASSERT_EQ(0, zttest::runProgram(XOCWIN_PATH, {in, dir.path()}, dir.path()).status);
        const std::string xoc = dir.file("in_xoc.cpp");
        const std::string unit = dir.file("in_xoc_unit.cpp");
        ASSERT_EQ(0, zttest::runProgram(ZT_XOCACCESS, {in, xoc, unit}, dir.path()).status);
        const std::map<std::string, Dispatch> dispatchers = dispatchersIn(zttest::readFile(xoc));
        const std::map<std::string, std::string> tables = tablesIn(zttest::readFile(unit));
        ASSERT_FALSE(dispatchers.empty());
        for (const auto &[name, dispatch] : dispatchers) {
            SCOPED_TRACE(name);
            const auto table = tables.find(name);
            if (dispatch.readCount < 0 && dispatch.writeCount < 0) {
                EXPECT_EQ(tables.end(), table); // no property: no table
                continue;
            }
            ASSERT_NE(tables.end(), table);
            const std::string &letters = table->second;
            EXPECT_EQ(static_cast<long>(letters.size()), dispatch.readCount);
            EXPECT_EQ(static_cast<long>(letters.size()), dispatch.writeCount);
            std::vector<long> readable;
            std::vector<long> writable;
            for (std::size_t j = 0; j < letters.size(); ++j) {
                if (letters[j] == 'r' || letters[j] == 'b')
                    readable.push_back(static_cast<long>(j));
                if (letters[j] == 'w' || letters[j] == 'b')
                    writable.push_back(static_cast<long>(j));
            }
            EXPECT_EQ(dispatch.read, readable);
            EXPECT_EQ(dispatch.write, writable);
        }
        EXPECT_EQ(tables.size(),
                  static_cast<std::size_t>(std::count_if(dispatchers.begin(), dispatchers.end(),
                                                         [](const auto &d) { return d.second.readCount >= 0; })));
    }
}

} // namespace
