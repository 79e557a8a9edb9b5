// Description files that are no plain file of text: a directory, a FIFO or a
// device in place of a configuration, flash or form file, and an XML file
// that grows while the loader reads it. Each is told to the observer as it
// stands, and none keeps a load waiting or reading.
#include "tests/src/navi/formloom/fifoguard.h"
#include "tests/src/navi/formloom/growingfile.h"
#include "tests/src/navi/formloom/loaderfixture.h"

#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tests/support/zttest/platform.h"

#include <filesystem>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/types.h>
#endif

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::typedPath;
using fltest::xml;

// Hears the files a load reads, and nothing else. The flash is read, not
// played, so every report comes from the loading thread.
class CFileLog : public IDescriptionObserver
{
public:
    struct File {
        std::string path;
        DescriptionFileKind kind;
        CFileRecord::Status status;
        std::size_t length;
        bool cut;
    };

    void fileRead(const CFileRecord &file) override
    {
        files.push_back({file.path, file.kind, file.status, file.length, file.cut});
    }
    void configurationEntry(const CConfigurationRecord &) override {}
    void widgetEntry(const CWidgetRecord &) override {}
    void widgetEntryEnd(const CEntryPlace &, bool) override {}
    void propertyEntry(const CPropertyRecord &) override {}
    void childBlock(const CChildBlockRecord &) override {}
    void containerEntry(const CContainerRecord &) override {}
    void connectionEntry(const CConnectionRecord &) override {}
    void passedOver(const CPassedRecord &) override {}
    void fieldCut(const CFieldCutRecord &) override {}
    bool playFlash() override { return false; }

    // The record of the file of that kind; NULL when none was read.
    const File *of(DescriptionFileKind kind) const
    {
        for (const File &file : files) {
            if (file.kind == kind)
                return &file;
        }
        return NULL;
    }

    std::vector<File> files;
};

const char *const kKindNames[] = {"configuration", "flash", "form"};

// A compact description of one form, and its XML twin: each file kind once.
void writeDescriptions(const zttest::TempDir &dir)
{
    dir.write("cfg.txt", "<flash \"intro.txt\"><file \"f.txt\">\n");
    dir.write("intro.txt", "<w \"0\" \"CStartupFlash\" \"\"></w>\n");
    dir.write("f.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n");
    dir.write("hmi/main.xml", xml("<flash name=\"intro.xml\"/><file name=\"forms.xml\"/>"));
    dir.write("hmi/intro.xml", xml("<widget name=\"flash\" class=\"CStartupFlash\"/>"));
    dir.write("hmi/forms.xml", xml("<widget name=\"a\" class=\"CPanel\" active=\"1\"/>"));
}

struct FileRow {
    bool compact;
    DescriptionFileKind kind;
    // What load or loadEx gives with that file taken away: the compact
    // flash is not part of loadEx's result.
    bool loaded;
};

const FileRow kFileRows[] = {
    {true, ConfigurationFile, false},  {true, FlashFile, true},   {true, FormFile, false},
    {false, ConfigurationFile, false}, {false, FlashFile, false}, {false, FormFile, false},
};

std::string fileOf(const FileRow &row)
{
    static const char *const compactFiles[] = {"cfg.txt", "intro.txt", "f.txt"};
    static const char *const xmlFiles[] = {"hmi/main.xml", "hmi/intro.xml", "hmi/forms.xml"};
    return row.compact ? compactFiles[row.kind] : xmlFiles[row.kind];
}

std::string rowName(const FileRow &row)
{
    return std::string(row.compact ? "compact " : "XML ") + kKindNames[row.kind] + " file";
}

bool loadRow(const FileRow &row, IDescriptionObserver *observer)
{
    Formloom loader(row.compact ? "cfg.txt" : typedPath("hmi/main.xml").c_str());
    loader.setObserver(observer);
    return row.compact ? loader.loadEx() : loader.load();
}

// The load of a row without an observer (as an application's), then with
// one, which hears the file as neither read nor missing.
void expectRefused(const FileRow &row)
{
    EXPECT_EQ(row.loaded, loadRow(row, NULL));
    CFileLog log;
    EXPECT_EQ(row.loaded, loadRow(row, &log));
    const CFileLog::File *file = log.of(row.kind);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(CFileRecord::Unreadable, file->status) << file->path;
    EXPECT_EQ(0u, file->length);
}

TEST_F(LoaderTest, ADirectoryIsNoDescriptionFile)
{
    for (const FileRow &row : kFileRows) {
        SCOPED_TRACE(rowName(row));
        writeDescriptions(dir);
        const std::string path = dir / fileOf(row);
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        expectRefused(row);
        std::filesystem::remove(path);
    }
}

TEST_F(LoaderTest, AFifoOrADeviceIsRefusedWithoutWaiting)
{
    ZTTEST_POSIX_ONLY("FIFOs and /dev/zero");
#if !defined(_WIN32)
    for (const FileRow &row : kFileRows) {
        SCOPED_TRACE(rowName(row) + " as a FIFO");
        writeDescriptions(dir);
        const std::string path = dir / fileOf(row);
        std::filesystem::remove(path);
        ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
        EXPECT_FALSE(fltest::letGoOfFifo(path, [&row] { expectRefused(row); })) << "the load waited on the FIFO";
        std::filesystem::remove(path);
    }
    // Endless NUL bytes, which a reader taking what comes reads as an empty
    // text up to its buffer's size.
    for (const FileRow &row : kFileRows) {
        SCOPED_TRACE(rowName(row) + " as a link to /dev/zero");
        writeDescriptions(dir);
        const std::string path = dir / fileOf(row);
        std::filesystem::remove(path);
        std::filesystem::create_symlink("/dev/zero", path);
        expectRefused(row);
        std::filesystem::remove(path);
    }
#endif
}

TEST_F(LoaderTest, AnXmlFileThatGrowsWhileReadIsReadAsItWasWhenOpened)
{
    writeDescriptions(dir);
    const std::string form = xml("<widget name=\"a\" class=\"CPanel\" active=\"1\"/>");
    const std::string path = write("hmi/forms.xml", form);
    CFileLog log;
    Formloom loader(typedPath("hmi/main.xml").c_str());
    loader.setObserver(&log);
    bool loaded = false;
    {
        const fltest::CGrowingFile growing(path);
        loaded = loader.load();
        // The reader stopped where the file ended when it was opened; the
        // file grew once, while that was read.
        EXPECT_EQ(fltest::CGrowingFile::kPiece, fltest::CGrowingFile::appended());
    }
    EXPECT_TRUE(loaded);
    EXPECT_NE(nullptr, loader.objectManager()->findObject("a"));
    const CFileLog::File *file = log.of(FormFile);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(CFileRecord::Read, file->status);
    EXPECT_EQ(form.size(), file->length);
    EXPECT_TRUE(file->cut);
    // The files that did not grow are read whole, and said to be.
    for (DescriptionFileKind kind : {ConfigurationFile, FlashFile}) {
        const CFileLog::File *other = log.of(kind);
        ASSERT_NE(nullptr, other);
        EXPECT_EQ(std::filesystem::file_size(dir / (kind == FlashFile ? "hmi/intro.xml" : "hmi/main.xml")),
                  other->length);
        EXPECT_FALSE(other->cut);
    }
}

} // namespace
