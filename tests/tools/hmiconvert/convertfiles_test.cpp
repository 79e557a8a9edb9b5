// hmiconvert and the files around it: an output folder that holds an
// earlier conversion when this one cannot write a file (something in the
// way of a file, of a file written first under another name or of an
// earlier file kept aside; a full disk), which is left exactly as it was;
// and an XML file that grows while it is read, which is not converted.
#include "tests/tools/hmiconvert/convertfixture.h"

#include "tests/src/navi/formloom/growingfile.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/tools/typedpaths.h"
#include "tools/hmiconvert/convertrun.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using convtest::ConvertTest;
using tooltest::consolePaths;
using tooltest::typed;

const char kFlash[] = "<hmi>\n"
                      "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                      "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                      "  </widget>\n"
                      "</hmi>\n";

std::string configOf(const std::vector<std::string> &forms)
{
    std::string text = "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <flash name=\"intro.xml\"/>\n";
    for (const std::string &form : forms)
        text += "  <file name=\"" + form + "\"/>\n";
    return text + "</hmi>\n";
}

// Panels p<from> to p<from + count - 1>, the first of them active.
std::string panels(int from, int count)
{
    std::string text = "<hmi>\n";
    for (int i = from; i < from + count; ++i)
        text += "  <widget name=\"p" + std::to_string(i) + "\" class=\"CPanel\"" + (i == from ? " active=\"1\"" : "") +
                "/>\n";
    return text + "</hmi>\n";
}

// Everything below a folder but the packets in res/, which the converter
// never writes: each file with its bytes, each folder as "(folder)".
std::map<std::string, std::string> contentsOf(const std::string &folder)
{
    std::map<std::string, std::string> contents;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        if (name.compare(0, 3, "res") != 0)
            contents[name] = entry.is_directory() ? "(folder)" : zttest::readFile(entry.path().string());
    }
    return contents;
}

class ConvertFiles : public ConvertTest
{
protected:
    // out/ holds the conversion of one form file; the description then
    // changes it and gains a second one, pages.xml.
    void convertEarlierAndChange() const
    {
        std::filesystem::remove_all(dir / "out");
        writePackets();
        write("hmi/main.xml", configOf({"forms.xml"}));
        write("hmi/intro.xml", kFlash);
        write("hmi/forms.xml", panels(0, 1));
        const zttest::ProgramResult earlier = run({typed("hmi/main.xml"), "out"});
        ASSERT_EQ(0, earlier.status) << earlier.err;
        write("hmi/main.xml", configOf({"forms.xml", "pages.xml"}));
        write("hmi/forms.xml", panels(0, 60));
        write("hmi/pages.xml", panels(60, 1));
    }
    zttest::ProgramResult run(const std::vector<std::string> &args) const
    {
        return zttest::runProgram(ZT_HMICONVERT, args, dir.path());
    }
};

TEST_F(ConvertFiles, AFailedWriteLeavesTheEarlierConversionAsItWas)
{
    const struct {
        const char *what;
        const char *inTheWay; // a folder, with a file in it, made below out/
        const char *message;
    } rows[] = {
        {"a folder where a new file goes", "pages.txt", "cannot write out/pages.txt: it is no file"},
        {"a folder where a file is written first", "pages.txt.hmiconvert-new", "cannot write out/pages.txt"},
        {"a folder where an earlier file is kept aside", "forms.txt.hmiconvert-old", "cannot write out/forms.txt"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        convertEarlierAndChange();
        write(std::string("out/") + row.inTheWay + "/keep", "kept");
        const std::map<std::string, std::string> before = contentsOf(dir / "out");
        ASSERT_EQ(1u, before.count("main.map"));

        const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
        EXPECT_EQ(1, result.status);
        EXPECT_EQ("", result.out);
        EXPECT_EQ(consolePaths(std::string("hmiconvert: ") + row.message + "\nhmiconvert: nothing written\n"),
                  result.err);
        EXPECT_EQ(before, contentsOf(dir / "out"));
    }
}

#if !defined(_WIN32)
// hmiconvert run in cwd with every file it writes limited to limit bytes: a
// write past it fails (EFBIG), as on a full disk. Its output, a few lines,
// goes to pipes, which the limit does not touch.
zttest::ProgramResult runWithFileSizeLimit(const std::vector<std::string> &args, const std::string &cwd, rlim_t limit)
{
    zttest::ProgramResult result;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        const struct rlimit sizes = {limit, limit};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::chdir(cwd.c_str()) != 0 || ::setrlimit(RLIMIT_FSIZE, &sizes) != 0)
            ::_exit(126);
        std::vector<char *> argv = {const_cast<char *>(ZT_HMICONVERT)};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(NULL);
        ::execv(ZT_HMICONVERT, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    std::string *texts[2] = {&result.out, &result.err};
    const int ends[2] = {out[0], err[0]};
    for (int i = 0; i < 2; ++i) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(ends[i], buffer, sizeof buffer)) > 0)
            texts[i]->append(buffer, static_cast<std::size_t>(got));
        ::close(ends[i]);
    }
    return result;
}
#endif

TEST_F(ConvertFiles, AFullDiskLeavesTheEarlierConversionAsItWas)
{
    ZTTEST_POSIX_ONLY("a file size limit (RLIMIT_FSIZE) stands for a full disk");
#if !defined(_WIN32)
    convertEarlierAndChange();
    const std::map<std::string, std::string> before = contentsOf(dir / "out");
    // The configuration and the flash fit in 1 kB, the sixty panels do not.
    const zttest::ProgramResult result = runWithFileSizeLimit({"hmi/main.xml", "out"}, dir.path(), 1024);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_EQ("hmiconvert: cannot write out/forms.txt\nhmiconvert: nothing written\n", result.err);
    EXPECT_EQ(before, contentsOf(dir / "out"));
    // A folder made for the run goes with it.
    const zttest::ProgramResult fresh = runWithFileSizeLimit({"hmi/main.xml", "fresh"}, dir.path(), 1024);
    EXPECT_EQ(1, fresh.status);
    EXPECT_EQ("hmiconvert: cannot write fresh/forms.txt\nhmiconvert: nothing written\n", fresh.err);
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh"));
#endif
}

TEST_F(ConvertFiles, AnXmlFileThatGrowsWhileReadIsNotConverted)
{
    writePackets();
    write("hmi/main.xml", configOf({"forms.xml"}));
    write("hmi/intro.xml", kFlash);
    const std::string forms = write("hmi/forms.xml", panels(0, 1));
    std::vector<std::string> problems;
    std::vector<std::string> written;
    bool converted = true;
    {
        const fltest::CGrowingFile growing(forms);
        converted = ZT::convertDescription(typed("hmi/main.xml"), "fresh", 0, &problems, &written);
    }
    EXPECT_FALSE(converted);
    // The 61 bytes of the panel's three lines end on line 4.
    EXPECT_EQ(std::vector<std::string>(
                  {tooltest::shownPaths("hmi/forms.xml:4:1: the file grew while it was read: convert it once it is "
                                        "written")}),
              problems);
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh"));
}

} // namespace
