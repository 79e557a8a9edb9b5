// hmiview's watch mode, one turn of its loop at a time: a file edited,
// removed or put back, a packet replaced; the reload, the form shown, and
// the findings told.
#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/src/navi/formloom/fifoguard.h"
#include "tests/src/navi/formloom/growingfile.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/currentdir.h"
#include "tests/support/zttest/tempdir.h"
#include "tests/tools/typedpaths.h"

#include "platform/basalt/screen.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmicheck/sourcefiles.h"
#include "tools/hmiview/descriptionwatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/types.h>
#endif

ZT_USE_NAMESPACE

namespace {

// The lines as the watch tells them on this system (paths built by the
// loader have backslashes on Windows).
std::vector<std::string> shown(const std::vector<std::string> &lines)
{
    std::vector<std::string> result;
    for (const std::string &line : lines)
        result.push_back(tooltest::shownPaths(line));
    return result;
}

const char kConfig[] = "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n";

// Two forms, the first active; line 5 is the second's title.
std::string forms(const std::string &secondTitle, const std::string &extra = "")
{
    return "<hmi>\n"
           "  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n"
           "  <widget name=\"second\" class=\"CPanel\">\n"
           "    <property class=\"image\" name=\"image\">icons\\7.png</property>\n"
           "    <property class=\"string\" name=\"title\">" +
           secondTitle + "</property>\n" + extra + "  </widget>\n</hmi>\n";
}

class DescriptionWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cwd.enter(dir.path());
        zt_setScreenMode(ZT_SCREEN_OFFSCREEN);
        packet({{"icons\\7.png", "seven"}});
    }
    void TearDown() override
    {
        const std::string previous = cwd.previous();
        if (!cwd.leave())
            ADD_FAILURE() << "cannot go back to " << previous;
    }
    void packet(const std::vector<vrtest::PackFile> &files) const
    {
        std::filesystem::create_directories(dir / "res");
        vrtest::layPack(dir / "res/img.pak", files);
    }
    // The lines the watch told since the last call.
    std::vector<std::string> told()
    {
        std::vector<std::string> lines;
        lines.swap(m_told);
        return lines;
    }
    CDescriptionWatch::Report report()
    {
        return [this](const std::string &line) { m_told.push_back(line); };
    }
    std::string titleOfShown(const CDescriptionWatch &watch) const
    {
        return watch.shownForm() != NULL ? watch.shownForm()->property("title").toString() : "(none)";
    }

    zttest::TempDir dir{"hmiwatch"};

private:
    zttest::CurrentDirectory cwd;
    std::vector<std::string> m_told;
};

TEST_F(DescriptionWatchTest, AnEditedFormFileIsLoadedAgainWithTheSameFormAndItsFindings)
{
    dir.write("hmi/main.xml", kConfig);
    dir.write("hmi/forms.xml", forms("Old"));
    CDescriptionWatch::Options options;
    options.configuration = tooltest::typed("hmi/main.xml");
    CDescriptionWatch watch(options, report());
    ASSERT_TRUE(watch.load());
    EXPECT_EQ(shown({"hmiview: hmi/main.xml loaded: 0 errors, 0 warnings"}), told());
    EXPECT_EQ("main", watch.shownName());
    EXPECT_FALSE(watch.pollOnce());
    EXPECT_TRUE(told().empty());

    // The author brings the second form up, then saves a new title and a
    // misspelt property: the second form is shown again, as loaded anew.
    CObject *second = watch.loader()->objectManager()->findObject("second");
    ASSERT_TRUE(second != NULL);
    static_cast<CWidget *>(second)->show();
    dir.write("hmi/forms.xml", forms("New", "    <property class=\"int\" name=\"widht\">5</property>\n"));
    EXPECT_TRUE(watch.pollOnce());
    EXPECT_EQ(2, watch.loads());
    const std::vector<std::string> expected = {
        "hmiview: hmi/forms.xml changed: loading again",
        "hmiview: hmi/main.xml loaded: 1 error, 0 warnings",
        "hmi/forms.xml:6:5: error: CPanel has no property 'widht' (did you mean 'width'?)",
    };
    EXPECT_EQ(shown(expected), told());
    EXPECT_EQ("second", watch.shownName());
    EXPECT_EQ("New", titleOfShown(watch));
    ASSERT_EQ(1u, watch.findings().size());
    EXPECT_EQ(CheckUnknownProperty, watch.findings()[0].check);
    const std::vector<CWidget *> shown = CWidget::shownForms();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(watch.shownForm(), shown.back());
    // Nothing changed since.
    EXPECT_FALSE(watch.pollOnce());
    EXPECT_EQ(2, watch.loads());
}

// The files a load read, in the order read, packets among them; a file
// the load no longer names is no longer among them.
TEST_F(DescriptionWatchTest, TheFilesReadAreTold)
{
    dir.write("hmi/main.xml", kConfig);
    dir.write("hmi/forms.xml", forms("Title"));
    CDescriptionWatch::Options options;
    options.configuration = tooltest::typed("hmi/main.xml");
    CDescriptionWatch watch(options, report());
    EXPECT_TRUE(watch.filesRead().empty());
    ASSERT_TRUE(watch.load());
    const auto displayed = [&watch]() {
        std::vector<std::string> paths;
        for (const std::string &path : watch.filesRead())
            paths.push_back(CSourceFiles::displayPath(path));
        return paths;
    };
    EXPECT_EQ(shown({"hmi/main.xml", "res/img.pak", "hmi/forms.xml"}), displayed());

    dir.write("hmi/main.xml", "<hmi>\n  <imagepacket name=\"img.pak\"/>\n</hmi>\n");
    EXPECT_TRUE(watch.pollOnce());
    EXPECT_EQ(shown({"hmi/main.xml", "res/img.pak"}), displayed());
}

// A form file that goes is seen, and so is its coming back; the form
// shown by name stays as long as it exists.
TEST_F(DescriptionWatchTest, AFileThatGoesAndComesBackIsLoadedEachTime)
{
    dir.write("hmi/main.xml", kConfig);
    dir.write("hmi/forms.xml", forms("Here"));
    CDescriptionWatch::Options options;
    options.configuration = tooltest::typed("hmi/main.xml");
    options.form = "second";
    CDescriptionWatch watch(options, report());
    ASSERT_TRUE(watch.load());
    told();
    EXPECT_EQ("second", watch.shownName());

    std::filesystem::remove(dir / "hmi/forms.xml");
    EXPECT_TRUE(watch.pollOnce());
    const std::vector<std::string> gone = {
        "hmiview: hmi/forms.xml changed: loading again",
        "hmiview: hmi/main.xml did not load in full: 1 error, 0 warnings",
        "hmi/main.xml:3:3: error: the form file hmi/forms.xml cannot be opened",
        "hmiview: no widget second now: showing the active form",
        "hmiview: the description has no active form",
    };
    EXPECT_EQ(shown(gone), told());
    EXPECT_TRUE(watch.shownForm() == NULL);

    dir.write("hmi/forms.xml", forms("Back"));
    EXPECT_TRUE(watch.pollOnce());
    const std::vector<std::string> back = {
        "hmiview: hmi/forms.xml changed: loading again",
        "hmiview: hmi/main.xml loaded: 0 errors, 0 warnings",
    };
    // With nothing shown in between, the form asked for comes back.
    EXPECT_EQ(shown(back), told());
    EXPECT_EQ("second", watch.shownName());
    EXPECT_EQ("Back", titleOfShown(watch));
    EXPECT_EQ(3, watch.loads());
}

TEST_F(DescriptionWatchTest, AReplacedPacketIsLoadedAgain)
{
    dir.write("hmi/main.xml", kConfig);
    dir.write("hmi/forms.xml", forms("Title"));
    CDescriptionWatch::Options options;
    options.configuration = tooltest::typed("hmi/main.xml");
    CDescriptionWatch watch(options, report());
    ASSERT_TRUE(watch.load());
    told();
    packet({{"icons\\8.png", "eight"}});
    EXPECT_TRUE(watch.pollOnce());
    const std::vector<std::string> expected = {
        "hmiview: res/img.pak changed: loading again",
        "hmiview: hmi/main.xml loaded: 1 error, 0 warnings",
        "hmi/forms.xml:4:5: error: image 'icons\\7.png' is not in the image packet res/img.pak (did you mean "
        "'icons\\8.png'?)",
    };
    EXPECT_EQ(shown(expected), told());
}

// The compact text: forms by id; a change that keeps the file's size and
// time is still seen (the file is compared whole).
TEST_F(DescriptionWatchTest, CompactTextIsWatchedToo)
{
    dir.write("main.txt", "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n");
    dir.write("intro.txt", "");
    dir.write("forms.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n<w \"2\" \"CPanel\" \"\"></w>\n");
    CDescriptionWatch::Options options;
    options.configuration = "main.txt";
    options.compact = true;
    CDescriptionWatch watch(options, report());
    ASSERT_TRUE(watch.load());
    told();
    EXPECT_EQ("1", watch.shownName());
    CWidget *two = CWidget::fromObject(watch.loader()->objectManager()->findObjectAt("2"));
    ASSERT_TRUE(two != NULL);
    two->show();

    const auto modified = std::filesystem::last_write_time(dir / "forms.txt");
    // The same size and time: only the bytes tell.
    dir.write("forms.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n<w \"2\" \"CPanek\" \"\"></w>\n");
    std::filesystem::last_write_time(dir / "forms.txt", modified);
    EXPECT_TRUE(watch.pollOnce());
    const std::vector<std::string> expected = {
        "hmiview: forms.txt changed: loading again",
        "hmiview: main.txt loaded: 1 error, 0 warnings",
        "forms.txt:2:1: error: no producer is registered for class 'CPanek' (did you mean 'CPanel'?) (the entry is "
        "skipped)",
        "hmiview: no widget 2 now: showing the active form",
    };
    EXPECT_EQ(expected, told());
    EXPECT_EQ("1", watch.shownName());
}

// A compact form file that is a directory or a FIFO is a file that cannot
// be read: told, and never waited on, neither by the load nor by a turn of
// the watch.
TEST_F(DescriptionWatchTest, AFormFileThatIsNoPlainFileIsToldAndKeepsNothingWaiting)
{
    const struct {
        const char *what;
        bool fifo;
    } rows[] = {{"a directory", false}, {"a FIFO", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.fifo && zttest::kWindows)
            continue; // FIFOs are a POSIX fact
        std::filesystem::remove_all(dir / "forms.txt");
        dir.write("main.txt", "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n");
        dir.write("intro.txt", "");
#if !defined(_WIN32)
        if (row.fifo) {
            ASSERT_EQ(0, ::mkfifo((dir / "forms.txt").c_str(), 0600));
        }
#endif
        if (!row.fifo)
            std::filesystem::create_directory(dir / "forms.txt");
        CDescriptionWatch::Options options;
        options.configuration = "main.txt";
        options.compact = true;
        CDescriptionWatch watch(options, report());
        bool loaded = true;
        bool polled = true;
        const auto loadAndPoll = [&] {
            loaded = watch.load();
            polled = watch.pollOnce();
        };
#if !defined(_WIN32)
        EXPECT_FALSE(fltest::letGoOfFifo(dir / "forms.txt", loadAndPoll)) << "the watch waited on the FIFO";
#else
        loadAndPoll();
#endif
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(polled);
        const std::vector<std::string> expected = {
            "hmiview: main.txt did not load in full: 1 error, 0 warnings",
            "main.txt:3:1: error: the form file forms.txt cannot be read",
            "hmiview: the description has no active form",
        };
        EXPECT_EQ(expected, told());
    }
}

// A form file that another process appends to while the watch loads it is
// named, read as it was when opened; what it grew by is seen as it stands
// afterwards, not as a change.
TEST_F(DescriptionWatchTest, AFormFileThatGrowsWhileLoadedIsNamed)
{
    dir.write("hmi/main.xml", kConfig);
    const std::string path = dir.write("hmi/forms.xml", forms("Old"));
    CDescriptionWatch::Options options;
    options.configuration = tooltest::typed("hmi/main.xml");
    CDescriptionWatch watch(options, report());
    {
        const fltest::CGrowingFile growing(path);
        ASSERT_TRUE(watch.load());
    }
    // The 236 bytes of the two forms end on line 8.
    const std::vector<std::string> expected = {
        "hmiview: hmi/main.xml loaded: 1 error, 0 warnings",
        "hmi/forms.xml:8:1: error: the file grew while it was read: the loader read the 236 bytes it held when "
        "opened, and nothing from here on",
    };
    EXPECT_EQ(shown(expected), told());
    EXPECT_EQ("main", watch.shownName());
    EXPECT_FALSE(watch.pollOnce());
    EXPECT_TRUE(told().empty());
}

// The watch reads a compact file no further than the loader does, so text
// past the form file's buffer is reported where the buffer ends (line 2
// starts at byte 35), in the middle of the blanks before the x.
TEST_F(DescriptionWatchTest, ACompactFileIsReadNoFurtherThanTheLoaderReadsIt)
{
    dir.write("main.txt", "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n");
    dir.write("intro.txt", "");
    dir.write("forms.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n" + std::string(200000, ' ') + "x\n");
    CDescriptionWatch::Options options;
    options.configuration = "main.txt";
    options.compact = true;
    CDescriptionWatch watch(options, report());
    ASSERT_TRUE(watch.load());
    const std::vector<std::string> expected = {
        "hmiview: main.txt loaded: 1 error, 0 warnings",
        "forms.txt:2:109966: error: text from here on is never read: the loader reads the first 110000 bytes of a "
        "form file",
    };
    EXPECT_EQ(expected, told());
    EXPECT_EQ("1", watch.shownName());
    EXPECT_FALSE(watch.pollOnce());
}

} // namespace
