/*
 * Checks the formatting calls of the console interface through a console that merely collects
 * texts. Each outf or errf call has to format its arguments and arrive at out or err as one
 * string, so comparing whole lists checks the number of calls as well as the wording.
 */
#include "packer/pack/packconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every text as handed over, one entry per call.
class ListConsole : public ZT::IPackConsole {
public:
    void out(const std::string &text) override { outs.push_back(text); }
    void err(const std::string &text) override { errs.push_back(text); }
    std::vector<std::string> outs;
    std::vector<std::string> errs;
};

TEST(PackConsole, FormatsAsPrintfAndHandsOverOneTextPerCall)
{
    ListConsole console;
    console.outf("---Successed save %s !---size: %ld byte---\n", "d:\\sample\\x.png", 5L);
    console.outf("memory leak!");
    console.errf("----unknown pack method : %d \n", 9);
    // An empty result still counts as a call, hence the empty last entry in outs.
    console.outf("%s", "");
    const std::vector<std::string> outs = {"---Successed save d:\\sample\\x.png !---size: 5 byte---\n", "memory leak!",
                                           ""};
    const std::vector<std::string> errs = {"----unknown pack method : 9 \n"};
    EXPECT_EQ(console.outs, outs);
    EXPECT_EQ(console.errs, errs);
}

TEST(PackConsole, LongTextsAreNotCut)
{
    ListConsole console;
    const std::string path(5000, 'p');
    console.errf("----open file failed : %s \n", path.c_str());
    ASSERT_EQ(console.errs.size(), 1u);
    EXPECT_EQ(console.errs[0], "----open file failed : " + path + " \n");
}

} // namespace
