// hmicheck on description files that are no plain file of text: a
// directory, a FIFO or a device in place of a configuration, flash or form
// file, and an XML file that grows while it is read. Each is an error the
// checker names, and none keeps it waiting or reading.
#include "tests/tools/hmicheck/checkfixture.h"

#include "tests/src/navi/formloom/fifoguard.h"
#include "tests/src/navi/formloom/growingfile.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/sanitizer.h"
#include "tests/tools/typedpaths.h"
#include "tools/hmicheck/checkrun.h"

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace {

using hctest::CheckTest;
using tooltest::consolePaths;
using tooltest::typed;

// main.txt: line 1 the image packet, 2 the flash's, 3 the flash, 4 the form
// file.
const char kCompactConfig[] = "<imagepacket \"img.pak\">\n"
                              "<flashpacket \"img.pak\">\n"
                              "<flash \"intro.txt\">\n"
                              "<file \"forms.txt\">\n";
const char kCompactFlash[] = "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">flash\\0.png</p></w>\n";
const char kCompactForms[] = "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n";
// hmi/main.xml: line 2 the packet, 3 the flash, 4 the form file.
const char kXmlConfig[] = "<hmi>\n"
                          "  <imagepacket name=\"img.pak\"/>\n"
                          "  <flash name=\"intro.xml\"/>\n"
                          "  <file name=\"forms.xml\"/>\n"
                          "</hmi>\n";
const char kXmlFlash[] = "<hmi>\n"
                         "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                         "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                         "  </widget>\n"
                         "</hmi>\n";
const char kXmlForms[] = "<hmi>\n  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n</hmi>\n";

struct FileRow {
    const char *name;
    bool compact;
    const char *file; // the one that is no plain file
    const char *out;
    const char *err;
};

const FileRow kRows[] = {
    {"compact configuration", true, "main.txt", "main.txt:1:1: error: the configuration file cannot be read\n",
     "hmicheck: main.txt: 1 error, 0 warnings\n"},
    {"compact flash", true, "intro.txt", "main.txt:3:1: error: the flash description intro.txt cannot be read\n",
     "hmicheck: main.txt: 1 error, 0 warnings\n"},
    {"compact form file", true, "forms.txt", "main.txt:4:1: error: the form file forms.txt cannot be read\n",
     "hmicheck: main.txt: 1 error, 0 warnings\n"},
    {"XML form file", false, "hmi/forms.xml", "hmi/main.xml:4:3: error: the form file hmi/forms.xml cannot be read\n",
     "hmicheck: hmi/main.xml: 1 error, 0 warnings\n"},
};

class HmicheckFiles : public CheckTest
{
protected:
    // The description of kRows, with row's file taken away (none for
    // NULL).
    void describe(const FileRow *row) const
    {
        writePacket();
        for (const char *name : {"main.txt", "intro.txt", "forms.txt", "hmi"})
            std::filesystem::remove_all(dir / name);
        write("main.txt", kCompactConfig);
        write("intro.txt", kCompactFlash);
        write("forms.txt", kCompactForms);
        write("hmi/main.xml", kXmlConfig);
        write("hmi/intro.xml", kXmlFlash);
        write("hmi/forms.xml", kXmlForms);
        if (row != NULL)
            std::filesystem::remove(dir / row->file);
    }
    zttest::ProgramResult run(const FileRow &row) const
    {
        std::vector<std::string> args = {row.compact ? "main.txt" : typed("hmi/main.xml")};
        if (row.compact)
            args.push_back("--compact");
        return zttest::runProgram(ZT_HMICHECK, args, dir.path());
    }
    void expectNamed(const FileRow &row, const zttest::ProgramResult &result) const
    {
        EXPECT_EQ(2, result.status);
        EXPECT_EQ(consolePaths(row.out), result.out);
        EXPECT_EQ(consolePaths(row.err), result.err);
    }
};

TEST_F(HmicheckFiles, ADirectoryIsAFileThatCannotBeRead)
{
    for (const FileRow &row : kRows) {
        SCOPED_TRACE(row.name);
        describe(&row);
        std::filesystem::create_directory(dir / row.file);
        expectNamed(row, run(row));
    }
}

TEST_F(HmicheckFiles, AFifoIsAFileThatCannotBeReadAndKeepsNothingWaiting)
{
    ZTTEST_POSIX_ONLY("FIFOs");
#if !defined(_WIN32)
    for (const FileRow &row : kRows) {
        SCOPED_TRACE(row.name);
        describe(&row);
        const std::string fifo = dir / row.file;
        ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
        zttest::ProgramResult result;
        EXPECT_FALSE(fltest::letGoOfFifo(fifo, [&] { result = run(row); })) << "hmicheck waited on the FIFO";
        expectNamed(row, result);
    }
#endif
}

TEST_F(HmicheckFiles, AnXmlFileThatGrowsWhileReadIsNamed)
{
    describe(NULL);
    std::string findings;
    {
        const fltest::CGrowingFile growing(dir / "hmi/forms.xml");
        findings = check(typed("hmi/main.xml"), false);
    }
    // Where the 63 bytes of kXmlForms end.
    EXPECT_EQ(tooltest::shownPaths("hmi/forms.xml:4:1: error: the file grew while it was read: the loader read the 63 "
                                   "bytes it held when opened, and nothing from here on\n"),
              findings);
}

// A compact form file that is a link to /dev/zero, endless NUL bytes: the
// loader refuses it, and the checker reads no more of it than the loader,
// so hmicheck ends within a small address space (none where a sanitizer
// maps its shadow memory, whose size no limit allows).
TEST_F(HmicheckFiles, ALinkToDevZeroIsRefusedWithinASmallAddressSpace)
{
    ZTTEST_POSIX_ONLY("/dev/zero and address-space limits");
#if ZTTEST_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than any limit allows";
#endif
    describe(&kRows[2]);
    zttest::makeSymlink("/dev/zero", dir / "forms.txt");
    zttest::RunOptions options;
    options.cwd = dir.path();
    options.addressLimit = std::size_t(512) << 20;
    const zttest::ProgramResult result = zttest::runProgram(ZT_HMICHECK, {"main.txt", "--compact"}, options);
    EXPECT_EQ(0, result.signal);
    EXPECT_EQ(2, result.status);
    EXPECT_EQ("main.txt:4:1: error: the form file forms.txt cannot be read\n", result.out);
    EXPECT_EQ("hmicheck: main.txt: 1 error, 0 warnings\n", result.err);
}

} // namespace

// Which files a description reads, as the loader named them (a tool that
// hears an editor finds there which description an open file belongs to).
TEST_F(HmicheckFiles, TheFilesReadAreListedInReadingOrder)
{
    describe(NULL);
    struct Row {
        const char *configuration;
        bool compact;
        std::vector<std::string> files; // after the current directory
    };
    const Row rows[] = {
        {"hmi/main.xml", false, {"hmi/main.xml", "res\\img.pak", "hmi/intro.xml", "hmi/forms.xml"}},
        {"main.txt", true, {"main.txt", "res\\img.pak", "res\\img.pak", "intro.txt", "forms.txt"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.configuration);
        std::vector<std::string> read;
        ZT::checkDescription(row.compact ? row.configuration : typed(row.configuration), row.compact, NULL, &read);
        // The current directory is spelt as the system gives it (a drive
        // letter under wine): only what follows it is compared.
        std::vector<std::string> relative;
        for (std::string file : read) {
            std::replace(file.begin(), file.end(), '\\', '/');
            const std::size_t at = file.find(dir.path().substr(dir.path().find_last_of("/\\") + 1) + "/");
            if (at != std::string::npos)
                file.erase(0, file.find('/', at) + 1);
            relative.push_back(file);
        }
        std::vector<std::string> expected;
        for (std::string file : row.files) {
            std::replace(file.begin(), file.end(), '\\', '/');
            expected.push_back(file);
        }
        EXPECT_EQ(expected, relative);
    }
}
