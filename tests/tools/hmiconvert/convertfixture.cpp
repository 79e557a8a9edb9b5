/*
 * Gives each converter test a temporary folder as its working directory and runs whole conversions
 * there, so relative paths resolve against files the test wrote. SetUp enters the folder and
 * TearDown goes back. A round trip expects hmi/main.xml to be written beforehand; it converts,
 * reads the id map, then loads the XML and the compact text with that same map, so that the two
 * results can be compared.
 */
#include "tests/tools/hmiconvert/convertfixture.h"

#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/tools/typedpaths.h"
#include "tools/hmiconvert/convertrun.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace convtest {

void ConvertTest::SetUp()
{
    cwd.enter(dir.path());
}

void ConvertTest::TearDown()
{
    // Read before leave(), so that the message can name the folder whatever leave() does with it.
    const std::string previous = cwd.previous();
    if (!cwd.leave())
        ADD_FAILURE() << "cannot go back to " << previous;
}

std::string ConvertTest::write(const std::string &relative, const std::string &text) const
{
    return dir.write(relative, text);
}

void ConvertTest::writePackets() const
{
    const std::vector<vrtest::PackFile> files = {{"flash\\0.png", "frame 0"}, {"flash\\1.png", "frame 1"},
                                                 {"icons\\12.png", "twelve"}, {"icons\\7.png", "seven"},
                                                 {"icons\\home.png", "home"}, {"map\\20.png", "tile 20"},
                                                 {"map\\21.png", "tile 21"}};
    for (const char *folder : {"res", "out/res"}) {
        std::filesystem::create_directories(dir / folder);
        vrtest::layPack(dir / (std::string(folder) + "/img.pak"), files);
    }
}

ConvertTest::RoundTrip ConvertTest::roundTrip(int reserve) const
{
    RoundTrip trip;
    const std::string config = tooltest::typed("hmi/main.xml");
    trip.converted = ZT::convertDescription(config, "out", reserve, &trip.problems, &trip.written);
    const NameMap names = readMap(dir / "out/main.map");
    trip.xml = loadXml(config, names);
    // The compact text is loaded from inside out/, where its relative paths find out/res/img.pak;
    // the XML above needed the test folder itself.
    if (chdir((dir / "out").c_str()) != 0)
        throw std::runtime_error("cannot enter out/");
    trip.compact = loadCompact("main.txt", names, reserve);
    if (chdir(dir.path().c_str()) != 0)
        throw std::runtime_error("cannot go back from out/");
    return trip;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

} // namespace convtest
