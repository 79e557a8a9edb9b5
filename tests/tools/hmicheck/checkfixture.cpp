/*
 * Gives each test a working directory of its own, entered in SetUp and left in TearDown, where
 * descriptions and an image pack are written and then checked. Findings come back as one string,
 * to compare with expected text.
 */
#include "tests/tools/hmicheck/checkfixture.h"

#include "tests/platform/vitrine/resources/testpacks.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmicheck/findingwriter.h"

#include <filesystem>

namespace hctest {

void CheckTest::SetUp()
{
    cwd.enter(dir.path());
}

void CheckTest::TearDown()
{
    // Copied first, since previous() returns a reference to a member that leave() may change.
    const std::string previous = cwd.previous();
    if (!cwd.leave())
        ADD_FAILURE() << "cannot go back to " << previous;
}

std::string CheckTest::write(const std::string &relative, const std::string &text) const
{
    return dir.write(relative, text);
}

void CheckTest::writePacket() const
{
    std::filesystem::create_directories(dir / "res");
    vrtest::layPack(
        dir / "res/img.pak",
        {{"flash\\0.png", "frame"}, {"icons\\7.png", "seven"}, {"icons\\home.png", "home"}, {"map\\20.png", "tile"}});
}

std::string CheckTest::check(const std::string &configuration, bool compact, const ZT::IDescriptionFiles *files) const
{
    std::string text;
    for (const ZT::CFinding &finding : ZT::checkDescription(configuration, compact, files))
        text += ZT::findingText(finding);
    return text;
}

const char *gaugeLibrary()
{
    return ZT_GAUGE_LIBRARY;
}

} // namespace hctest
