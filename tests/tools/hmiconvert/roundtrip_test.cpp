// XML descriptions and their converted compact text, loaded side by side:
// the loader does the same with each entry and builds the same objects.
#include "tests/tools/hmiconvert/convertfixture.h"
#include "tests/tools/hmiconvert/generateddescription.h"

#include "packer/pack/binarypackersave.h"
#include "packer/pack/silentpackconsole.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/tools/typedpaths.h"
#include "tools/hmicheck/checkrun.h"

#include <filesystem>
#include <string>

namespace {

using convtest::ConvertTest;
using convtest::joined;

// The lines of the facts that must be there for a comparison to mean
// anything: objects made, properties set, entries of each kind.
void expectSubstance(const convtest::LoadFacts &facts, std::size_t objects)
{
    EXPECT_TRUE(facts.loaded);
    std::size_t made = 0;
    for (const std::string &line : facts.effects)
        made += line.find(" made parent ") != std::string::npos ? 1 : 0;
    EXPECT_GE(made, objects);
    // A floor, not a count: a found object adds its "is a" line and then a line for each property
    // that reads back.
    EXPECT_GE(facts.graph.size(), objects);
}

TEST_F(ConvertTest, TheExampleRoundTrips)
{
    ZT::CSilentPackConsole quiet;
    // Both loads read relative to the current directory, so the packet is needed next to the XML
    // and again under out for the converted text.
    for (const char *folder : {"res", "out/res"}) {
        std::filesystem::create_directories(dir / folder);
        ZT::CZTBinaryPackerSave writer(quiet);
        ASSERT_TRUE(writer.open(dir / (std::string(folder) + "/example.pak")));
        ASSERT_TRUE(writer.packDirectory(ZT_EXAMPLE_DIR "/images", 1));
        writer.close();
    }
    for (const char *name : {"main.xml", "intro.xml", "forms.xml", "pages.xml"})
        write(std::string("hmi/") + name, zttest::readFile(std::string(ZT_EXAMPLE_DIR "/hmi/") + name));

    const RoundTrip trip = roundTrip();
    // Stops here on a failed conversion, since there would be no text worth comparing; the
    // problems say why.
    ASSERT_TRUE(trip.converted) << joined(trip.problems);
    expectSubstance(trip.xml, 17);
    EXPECT_EQ(joined(trip.xml.effects), joined(trip.compact.effects));
    EXPECT_EQ(joined(trip.xml.graph), joined(trip.compact.graph));
    // expectSubstance() looked at the XML load alone, so the compact one is checked here.
    EXPECT_TRUE(trip.compact.loaded);

    // The converted text is one a checker finds nothing in.
    ASSERT_EQ(0, chdir((dir / "out").c_str()));
    // The name is relative to out. An EXPECT and not an ASSERT, so that a failure still gets to
    // the change back below: the working directory belongs to the whole process, and later tests
    // would inherit it.
    EXPECT_TRUE(ZT::checkDescription("main.txt", true).empty());
    ASSERT_EQ(0, chdir(dir.path().c_str()));
}

TEST_F(ConvertTest, GeneratedDescriptionsRoundTrip)
{
    writePackets();
    write("hmi/main.xml", convtest::kGeneratedConfig);
    write("hmi/intro.xml", convtest::kGeneratedFlash);
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const convtest::GeneratedDescription generated = convtest::generateDescription(seed, 90);
        write("hmi/forms.xml", generated.forms);
        write("hmi/more.xml", generated.more);
        // The map of the seed before may still be on disk, with the ids and names of another
        // description. On the first seed there is nothing to remove, which is no error.
        std::filesystem::remove_all(dir / "out/main.map");
        // Seeds 3, 6, 9, 12 and 15 pass their own number, the others 0: seed 6 gives roundTrip(6),
        // seed 7 gives roundTrip(0).
        const RoundTrip trip = roundTrip(seed % 3 == 0 ? static_cast<int>(seed) : 0);
        ASSERT_TRUE(trip.converted) << joined(trip.problems);
        expectSubstance(trip.xml, 40);
        EXPECT_EQ(joined(trip.xml.effects), joined(trip.compact.effects));
        EXPECT_EQ(joined(trip.xml.graph), joined(trip.compact.graph));
    }
}

// 990 labels make more than one form file's buffer: the converter splits
// between entries, and ids run up to 999 after 9 of the application's own.
TEST_F(ConvertTest, ALargeFormFileIsSplitAndRoundTrips)
{
    writePackets();
    write("hmi/main.xml", "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    std::string forms = "<hmi>\n  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n";
    // One panel and 989 labels make the 990 entries. Positions wrap, so label 801 has x 1 and y
    // 321.
    for (int i = 1; i < 990; ++i) {
        forms += "  <widget name=\"label" + std::to_string(i) + "\" class=\"CLabel\" parent=\"main\">\n";
        forms += "    <property class=\"int\" name=\"x\">" + std::to_string(i % 800) + "</property>\n";
        forms += "    <property class=\"int\" name=\"y\">" + std::to_string(i % 480) + "</property>\n";
        forms += "    <property class=\"string\" name=\"title\">Label number " + std::to_string(i) + "</property>\n";
        forms += "    <property class=\"color\" name=\"textColor\">#102030</property>\n";
        forms += "  </widget>\n";
    }
    write("hmi/forms.xml", forms + "</hmi>\n");

    const RoundTrip trip = roundTrip(10);
    ASSERT_TRUE(trip.converted) << joined(trip.problems);
    std::vector<std::string> files;
    for (const char *name : {"out/main.txt", "out/flash.txt", "out/forms.txt", "out/forms-2.txt", "out/main.map"})
        files.push_back(tooltest::typed(name));
    EXPECT_EQ(files, trip.written);
    // The XML names neither a flash nor a second form file: the converter adds the flash lines and
    // lists both parts in the order of their numbers.
    EXPECT_EQ("<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<flash \"flash.txt\">\n<file \"forms.txt\">\n"
              "<file \"forms-2.txt\">\n",
              zttest::readFile(dir / "out/main.txt"));
    for (const char *part : {"out/forms.txt", "out/forms-2.txt"}) {
        const std::string text = zttest::readFile(dir / part);
        // The upper bound holds a part to its size, the lower one shows that the split did not
        // leave a mere scrap.
        EXPECT_LE(text.size(), 110000u) << part;
        EXPECT_GT(text.size(), 30000u) << part;
        // Parts end between entries.
        EXPECT_EQ("</w>\n", text.substr(text.size() - 5)) << part;
    }
    const convtest::NameMap names = convtest::readMap(dir / "out/main.map");
    // An ASSERT, because front() and back() need a filled vector. With 990 rows from 10 on, ids
    // without gaps end at 10 + 990 - 1 = 999.
    ASSERT_EQ(990u, names.size());
    EXPECT_EQ(10, names.front().first);
    EXPECT_EQ(999, names.back().first);
    expectSubstance(trip.xml, 990);
    EXPECT_EQ(joined(trip.xml.effects), joined(trip.compact.effects));
    EXPECT_EQ(joined(trip.xml.graph), joined(trip.compact.graph));
}

} // namespace
