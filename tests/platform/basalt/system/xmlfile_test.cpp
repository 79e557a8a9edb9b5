#include "platform/basalt/xmlfile.h"

#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

ZT_USE_NAMESPACE

namespace {

const char goodXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- form file -->\n"
    "<forms version=\"2\">\n"
    "  <widget name=\"main\" class=\"CPanel\" active=\"true\"/>\n"
    "  text between\n"
    "  <widget name=\"b1\" class=\"CMenuButton\" parent=\"main\">\n"
    "    <property class=\"string\" name=\"title\">Men\xC3\xBC &amp; &lt;more&gt;</property>\n"
    "    <!-- a comment is no child -->\n"
    "    <?pi neither is this?>\n"
    "    <property class=\"int\" name=\"x\"><![CDATA[12<3]]></property>\n"
    "  </widget>\n"
    "  <connection><from>b1</from><signal>clicked()</signal><to> tabs </to><channel>update()</channel></connection>\n"
    "</forms>\n";

class CXmlFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.ok()); }
    zttest::TempDir dir{"basalt_system"};
};

TEST_F(CXmlFileTest, ReadsAGoodFile)
{
    CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
    ASSERT_TRUE(file.isLoaded()) << file.getErrorText();
    EXPECT_EQ(CXmlFile::Loaded, file.getStatus());
    EXPECT_EQ(-1, file.getErrorOffset());

    CXmlElement root;
    ASSERT_TRUE(file.getRoot(root));
    EXPECT_TRUE(root.getName() == "forms");
    EXPECT_TRUE(root.getAttributeString("version") == "2");
    EXPECT_TRUE(root.getAttributeString("absent").isEmpty());
    EXPECT_TRUE(root.getAttributeString(nullptr).isEmpty());
    // Text, comments and processing instructions are not children.
    ASSERT_EQ(3, root.getChildCount());

    CXmlElement main;
    ASSERT_TRUE(root.getChild(0, main));
    EXPECT_TRUE(main.getName() == "widget");
    EXPECT_TRUE(main.getAttributeString("name") == "main");
    EXPECT_TRUE(main.getAttributeString("active") == "true");
    EXPECT_TRUE(main.getAttributeString("parent").isEmpty());
    const CMultiByteString className("class");
    EXPECT_TRUE(main.getAttributeString(className) == "CPanel");
    EXPECT_EQ(0, main.getChildCount());
    EXPECT_TRUE(main.getValueString().isEmpty());

    CXmlElement button;
    ASSERT_TRUE(root.getChild(1, button));
    ASSERT_EQ(2, button.getChildCount());
    CXmlElement property;
    ASSERT_TRUE(button.getChild(0, property));
    EXPECT_TRUE(property.getAttributeString("class") == "string");
    // Entities decoded, UTF-8 bytes kept as they are.
    EXPECT_TRUE(property.getValueString() == "Men\xC3\xBC & <more>") << property.getValueString().getString();
    ASSERT_TRUE(button.getChild(1, property));
    EXPECT_TRUE(property.getValueString() == "12<3");

    CXmlElement connection;
    ASSERT_TRUE(root.getChild(2, connection));
    const char *const texts[] = {"b1", "clicked()", " tabs ", "update()"};
    const char *const names[] = {"from", "signal", "to", "channel"};
    ASSERT_EQ(4, connection.getChildCount());
    for (int i = 0; i < 4; ++i) {
        CXmlElement part;
        ASSERT_TRUE(connection.getChild(i, part));
        EXPECT_TRUE(part.getName() == names[i]) << i;
        EXPECT_TRUE(part.getValueString() == texts[i]) << i;
    }
}

TEST_F(CXmlFileTest, ChildOutOfRangeLeavesTheElementAlone)
{
    CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
    const CXmlElement root = file.getRoot();
    CXmlElement child;
    ASSERT_TRUE(root.getChild(2, child));
    for (zt_int32 index : {-1, 3, 1000, 0x7FFFFFFF, static_cast<zt_int32>(0x80000000u)}) {
        EXPECT_FALSE(root.getChild(index, child)) << index;
        EXPECT_TRUE(child.getName() == "connection") << index;
    }
    // An element can step into its own child.
    CXmlElement walker = root;
    ASSERT_TRUE(walker.getChild(1, walker));
    EXPECT_TRUE(walker.getAttributeString("name") == "b1");
    ASSERT_TRUE(walker.getChild(0, walker));
    EXPECT_TRUE(walker.getName() == "property");
}

// Children taken by index in any order, and walked in place, are the same
// elements; the views read what the strings read.
TEST_F(CXmlFileTest, ChildrenByIndexInAnyOrderAndWalkedInPlaceAgree)
{
    CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
    const CXmlElement root = file.getRoot();
    const char *const names[] = {"main", "b1", ""};
    const std::vector<std::vector<zt_int32>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 1, 0, 2}, {2, 0}, {0, 2, 1}};
    for (const std::vector<zt_int32> &order : orders) {
        for (zt_int32 index : order) {
            CXmlElement child;
            ASSERT_TRUE(root.getChild(index, child)) << index;
            EXPECT_STREQ(names[index], child.attributeView("name")) << index;
        }
    }
    std::vector<std::string> walked;
    CXmlElement child;
    for (bool more = root.getFirstChild(child); more; more = child.toNextSibling())
        walked.push_back(std::string(child.nameView()) + ":" + child.attributeView("name"));
    EXPECT_EQ(std::vector<std::string>({"widget:main", "widget:b1", "connection:"}), walked);
    // At the last child there is no next one, and the handle stays.
    EXPECT_STREQ("connection", child.nameView());

    CXmlElement button;
    ASSERT_TRUE(root.getChild(1, button));
    CXmlElement property;
    ASSERT_TRUE(button.getFirstChild(property));
    EXPECT_STREQ("Men\xC3\xBC & <more>", property.valueView());
    EXPECT_TRUE(property.getValueString() == property.valueView());
    ASSERT_TRUE(property.toNextSibling());
    EXPECT_STREQ("12<3", property.valueView());
    EXPECT_STREQ("x", property.attributeView("name"));
    EXPECT_STREQ("", property.attributeView("absent"));
    EXPECT_STREQ("", property.attributeView(nullptr));
    EXPECT_FALSE(property.toNextSibling());
    // A child's own children are its own: the property has none.
    CXmlElement none;
    EXPECT_FALSE(property.getFirstChild(none));
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(0, property.getChildCount());

    // An empty handle has nothing to view or walk.
    CXmlElement empty;
    EXPECT_STREQ("", empty.nameView());
    EXPECT_STREQ("", empty.attributeView("name"));
    EXPECT_STREQ("", empty.valueView());
    EXPECT_FALSE(empty.getFirstChild(none));
    EXPECT_FALSE(empty.toNextSibling());
    EXPECT_FALSE(empty.getChild(0, none));
    EXPECT_EQ(0, empty.getChildCount());

    // A handle walks into its own first child and on, as getChild does.
    CXmlElement walker = root;
    ASSERT_TRUE(walker.getFirstChild(walker));
    EXPECT_STREQ("main", walker.attributeView("name"));
    ASSERT_TRUE(walker.toNextSibling());
    EXPECT_EQ(2, walker.getChildCount());
    ASSERT_TRUE(walker.getChild(1, walker));
    EXPECT_STREQ("x", walker.attributeView("name"));
}

// The views stay valid while any handle of the document lives.
TEST_F(CXmlFileTest, ViewsOutliveTheFileWithTheirElement)
{
    CXmlElement connection;
    {
        CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
        ASSERT_TRUE(file.getRoot().getChild(2, connection));
        file.unload();
    }
    CXmlElement part;
    ASSERT_TRUE(connection.getFirstChild(part));
    EXPECT_STREQ("b1", part.valueView());
    ASSERT_TRUE(part.toNextSibling() && part.toNextSibling());
    EXPECT_STREQ(" tabs ", part.valueView());
    ASSERT_TRUE(part.toNextSibling());
    EXPECT_STREQ("channel", part.nameView());
    EXPECT_FALSE(part.toNextSibling());
}

TEST_F(CXmlFileTest, ByteOrderMarkIsSkipped)
{
    CXmlFile file(dir.write("bom.xml", "\xEF\xBB\xBF<root a=\"1\"/>").c_str(), CXmlFile::EncodingUtf8);
    ASSERT_TRUE(file.isLoaded());
    EXPECT_TRUE(file.getRoot().getName() == "root");
}

// Offsets count bytes from the start of the file to the element's "<",
// the byte order mark included.
TEST_F(CXmlFileTest, ElementsGiveTheOffsetOfTheirOpeningBracket)
{
    CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
    ASSERT_TRUE(file.isLoaded());
    CXmlElement root = file.getRoot();
    EXPECT_EQ(58, root.getOffset()); // after the 39-byte declaration line and the 19-byte comment line
    CXmlElement child;
    ASSERT_TRUE(root.getChild(0, child));
    EXPECT_EQ(80, child.getOffset()); // two blanks into the line after the 20-byte "<forms version="2">" line
    ASSERT_TRUE(root.getChild(1, child));
    EXPECT_EQ(148, child.getOffset()); // past the 53-byte widget line and the 15-byte "  text between" line
    EXPECT_EQ(-1, CXmlElement().getOffset());

    CXmlFile bom(dir.write("bom.xml", "\xEF\xBB\xBF<root>\n <a/></root>").c_str(), CXmlFile::EncodingUtf8);
    ASSERT_TRUE(bom.isLoaded());
    EXPECT_EQ(3, bom.getRoot().getOffset());
    ASSERT_TRUE(bom.getRoot().getChild(0, child));
    EXPECT_EQ(11, child.getOffset());
}

TEST_F(CXmlFileTest, BackslashesSeparateDirectories)
{
    dir.write("hmi/forms/main.xml", "<root/>");
    const std::string path = dir.path() + "\\hmi\\forms\\main.xml";
    CXmlFile file(path.c_str(), CXmlFile::EncodingUtf8);
    EXPECT_TRUE(file.isLoaded()) << file.getErrorText();
}

void expectEmpty(const CXmlElement &element)
{
    EXPECT_TRUE(element.isNull());
    EXPECT_TRUE(element.getName().isEmpty());
    EXPECT_TRUE(element.getAttributeString("name").isEmpty());
    EXPECT_TRUE(element.getValueString().isEmpty());
    EXPECT_EQ(0, element.getChildCount());
    CXmlElement child;
    EXPECT_FALSE(element.getChild(0, child));
}

void expectNothingToRead(const CXmlFile &file)
{
    EXPECT_FALSE(file.isLoaded());
    CXmlElement root;
    EXPECT_FALSE(file.getRoot(root));
    expectEmpty(file.getRoot());
}

TEST_F(CXmlFileTest, MissingFilesAreToldApart)
{
    const struct
    {
        std::string path;
        CXmlFile::Status status;
    } rows[] = {
        {dir.file("absent.xml"), CXmlFile::Missing},
        {dir.file("no/such/dir/a.xml"), CXmlFile::Missing},
        {"", CXmlFile::Missing},
        {dir.path(), CXmlFile::Unreadable},  // a directory
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        CXmlFile file(row.path.c_str(), CXmlFile::EncodingUtf8);
        EXPECT_EQ(row.status, file.getStatus());
        EXPECT_EQ(-1, file.getErrorOffset());
        expectNothingToRead(file);
    }
}

TEST_F(CXmlFileTest, MalformedFilesAreToldApart)
{
    const struct
    {
        const char *bytes;
        zt_int32 offset;  // where the fault is found; -1: anywhere
    } rows[] = {
        {"", -1},
        {"<!-- only a comment -->", -1},
        {"plain text", -1},
        {"<a><b></a>", -1},
        {"<a>", -1},
        {"<a x=1/>", -1},
        {"<a/><b/>", 4},       // two roots
        {"<a/>trailing", 4},   // text after the root
        {"<a></a><![CDATA[x]]>", 7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bytes);
        CXmlFile file(dir.write("bad.xml", row.bytes).c_str(), CXmlFile::EncodingUtf8);
        EXPECT_EQ(CXmlFile::Malformed, file.getStatus());
        EXPECT_GE(file.getErrorOffset(), 0);
        if (row.offset >= 0) {
            EXPECT_EQ(row.offset, file.getErrorOffset());
        }
        expectNothingToRead(file);
    }
}

// Bytes a caller holds in memory are parsed as a file of them would be:
// the length given, not a terminator, ends them, and nothing grows.
TEST_F(CXmlFileTest, TextHeldInMemoryIsReadAsAFileOfItsBytes)
{
    const struct {
        const char *bytes;
        std::size_t length;
        CXmlFile::Status status;
        zt_int32 offset;  // the fault's; -1: none, or anywhere
        const char *root; // the root element's name when it parses
    } rows[] = {
        {"<forms><widget/></forms>", 24, CXmlFile::Loaded, -1, "forms"},
        {"\xEF\xBB\xBF<forms/>", 11, CXmlFile::Loaded, -1, "forms"},
        {"<forms/><more/>", 8, CXmlFile::Loaded, -1, "forms"}, // cut before the second root
        {"<a/><b/>", 8, CXmlFile::Malformed, 4, NULL},
        {"<a><b></a>", 10, CXmlFile::Malformed, -1, NULL},
        {"", 0, CXmlFile::Malformed, -1, NULL},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bytes);
        const CXmlFile file(row.bytes, row.length, CXmlFile::EncodingUtf8);
        EXPECT_EQ(row.status, file.getStatus());
        EXPECT_EQ(row.length, file.getReadSize());
        EXPECT_FALSE(file.grewWhileRead());
        if (row.root == NULL) {
            EXPECT_GE(file.getErrorOffset(), 0);
            if (row.offset >= 0) {
                EXPECT_EQ(row.offset, file.getErrorOffset());
            }
            expectNothingToRead(file);
            continue;
        }
        EXPECT_EQ(-1, file.getErrorOffset());
        CXmlElement root;
        ASSERT_TRUE(file.getRoot(root));
        EXPECT_TRUE(root.getName() == row.root);
    }
    const CXmlFile other("<forms/>", 8, 2);
    EXPECT_EQ(CXmlFile::UnsupportedEncoding, other.getStatus());
    expectNothingToRead(other);
}

// The fault of text that does not parse, at the author's mistake and
// with where what is left open began: offsets counted by hand on each row
// (a row's text starts "<hmi>", 5 bytes, unless it says otherwise).
TEST(CXmlFault, IsFoundWhereTheMistakeIs)
{
    const struct {
        const char *text;
        CXmlFault::Kind kind;
        zt_int32 at;
        zt_int32 opening;
        const char *name;
        const char *endTag;
    } rows[] = {
        // The parser stops at the next tag; the '>' is missing just past the name.
        {"<hmi><a></a\n<b/></hmi>", CXmlFault::EndTagNotClosed, 11, 8, "a", ""},
        {"<hmi><a></a", CXmlFault::EndTagNotClosed, 11, 8, "a", ""},
        // The end tag of the outer of two elements of one name.
        {"<hmi><w><w></w></w\n</hmi>", CXmlFault::EndTagNotClosed, 18, 15, "w", ""},
        {"<hmi><a x=\"1\"\n<b/></hmi>", CXmlFault::StartTagNotClosed, 13, 5, "a", ""},
        {"<hmi><a/ ></hmi>", CXmlFault::StartTagNotClosed, 8, 5, "a", ""},
        {"<hmi><a x=\"1\" %></hmi>", CXmlFault::StartTagStray, 14, 5, "a", ""},
        {"<hmi><a%></hmi>", CXmlFault::StartTagStray, 7, 5, "a", ""},
        {"<hmi><a x></hmi>", CXmlFault::AttributeWithoutValue, 9, -1, "x", ""},
        {"<hmi><a x=1></hmi>", CXmlFault::AttributeNotQuoted, 10, -1, "x", ""},
        {"<hmi><a x=\"1></hmi>\n", CXmlFault::AttributeNotClosed, 10, -1, "x", ""},
        // A quote missing after "a": the value runs to the next one.
        {"<hmi><a x=\"a y=\"1\"></hmi>", CXmlFault::AttributeRunsOn, 16, 10, "x", ""},
        // Not the closed <p> but the <a> around it is open.
        {"<hmi><a><p>x</p></hmi>", CXmlFault::ElementNotClosed, 16, 5, "a", "hmi"},
        {"<hmi><a></widgte></hmi>", CXmlFault::ElementNotClosed, 8, 5, "a", "widgte"},
        {"<hmi><a><b/>\n", CXmlFault::ElementNotClosed, 13, 5, "a", ""},
        {"<hmi></hmi></x>", CXmlFault::EndTagClosesNothing, 11, -1, "", "x"},
        {"<hmi>a < b</hmi>", CXmlFault::StrayLessThan, 7, -1, "", ""},
        {"<hmi><!-- open\n</hmi>", CXmlFault::CommentNotClosed, 5, -1, "", ""},
        {"<hmi><![CDATA[ x </hmi>", CXmlFault::CDataNotClosed, 5, -1, "", ""},
        {"<a/><b/>", CXmlFault::SecondRoot, 4, -1, "b", ""},
        {"<a/>text", CXmlFault::TextOutsideRoot, 4, -1, "", ""},
        {"<a/>\n  text", CXmlFault::TextOutsideRoot, 7, -1, "", ""},
        {"", CXmlFault::NoRoot, 0, -1, "", ""},
        // A byte order mark and CR LF line ends count as bytes.
        {"\xEF\xBB\xBF<hmi>\r\n<a></a\r\n</hmi>", CXmlFault::EndTagNotClosed, 16, 13, "a", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        CXmlFault fault;
        ASSERT_TRUE(CXmlFile::findFault(row.text, std::string(row.text).size(), fault));
        EXPECT_EQ(row.kind, fault.kind);
        EXPECT_EQ(row.at, fault.at);
        EXPECT_EQ(row.opening, fault.opening);
        EXPECT_EQ(row.name, fault.name);
        EXPECT_EQ(row.endTag, fault.endTag);
    }
    CXmlFault none;
    EXPECT_FALSE(CXmlFile::findFault(goodXml, sizeof goodXml - 1, none));
}

TEST_F(CXmlFileTest, OnlyEncodingKind3IsRead)
{
    const std::string path = dir.write("ok.xml", "<root/>");
    for (zt_int32 kind : {0, 1, 2, 4, -1}) {
        CXmlFile file(path.c_str(), kind);
        EXPECT_EQ(CXmlFile::UnsupportedEncoding, file.getStatus()) << kind;
        expectNothingToRead(file);
    }
}

TEST_F(CXmlFileTest, ElementsOutliveUnloadAndTheFile)
{
    CXmlElement root;
    CXmlElement button;
    {
        CXmlFile file(dir.write("forms.xml", goodXml).c_str(), CXmlFile::EncodingUtf8);
        ASSERT_TRUE(file.getRoot(root));
        ASSERT_TRUE(root.getChild(1, button));
        file.unload();
        EXPECT_EQ(CXmlFile::Unloaded, file.getStatus());
        expectNothingToRead(file);
        file.unload();
        EXPECT_EQ(CXmlFile::Unloaded, file.getStatus());
    }
    // Both the file and its parsed document are gone from its side; the
    // handles keep what they point at.
    EXPECT_TRUE(root.getName() == "forms");
    EXPECT_TRUE(button.getAttributeString("class") == "CMenuButton");
    CXmlElement connection;
    ASSERT_TRUE(root.getChild(2, connection));
    EXPECT_EQ(4, connection.getChildCount());
}

// A file another process appends to while it is read: after each piece the
// reader takes, as many bytes again, up to a bound far above what the file
// held when it was opened.
std::string growingPath;
std::size_t grownBy = 0;
const std::size_t kGrowthBound = 8 * 1024 * 1024;

void growWhileRead(const zt_char *path)
{
    if (growingPath != path || grownBy >= kGrowthBound)
        return;
    if (std::FILE *file = std::fopen(path, "ab")) {
        const std::string blanks(64 * 1024, ' ');
        grownBy += std::fwrite(blanks.data(), 1, blanks.size(), file);
        std::fclose(file);
    }
}

TEST_F(CXmlFileTest, AFileIsReadUpToTheSizeItHadWhenOpened)
{
    growingPath = dir.write("forms.xml", goodXml);
    grownBy = 0;
    const ZtXmlReadHook previous = zt_setXmlReadHook(&growWhileRead);
    CXmlFile grown(growingPath.c_str(), CXmlFile::EncodingUtf8);
    zt_setXmlReadHook(previous);
    EXPECT_TRUE(grown.isLoaded()) << grown.getErrorText();
    EXPECT_EQ(sizeof goodXml - 1, grown.getReadSize());
    EXPECT_TRUE(grown.grewWhileRead());
    EXPECT_EQ(64u * 1024, grownBy); // once, after the one piece the file held

    // Read again, it has stopped growing and is read whole.
    CXmlFile still(growingPath.c_str(), CXmlFile::EncodingUtf8);
    EXPECT_TRUE(still.isLoaded()) << still.getErrorText();
    EXPECT_EQ(sizeof goodXml - 1 + grownBy, still.getReadSize());
    EXPECT_FALSE(still.grewWhileRead());
}

#if !defined(_WIN32)
TEST_F(CXmlFileTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = dir.file("forms.xml");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    std::future<CXmlFile::Status> status =
        std::async(std::launch::async, [&fifo] { return CXmlFile(fifo.c_str(), CXmlFile::EncodingUtf8).getStatus(); });
    if (status.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waited on the FIFO";
        // Its open goes on once a writer comes.
        while (status.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }
    EXPECT_EQ(CXmlFile::Unreadable, status.get());
}
#endif

} // namespace
