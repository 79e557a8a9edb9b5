// Description files that are no plain file of text: a directory, a FIFO or a
// device in place of a configuration, flash or form file, and an XML file
// that grows while the loader reads it. Each is told to the observer as it
// stands, and none keeps a load waiting or reading. Then texts held in
// memory standing in for the files: read in their place, to the same
// limits.
#include "tests/src/navi/formloom/fifoguard.h"
#include "tests/src/navi/formloom/growingfile.h"
#include "tests/src/navi/formloom/loaderfixture.h"

#include "src/navi/formloom/descriptionfiles.h"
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

// The configuration of the compact description or of its XML twin.
std::string configurationOf(bool compact)
{
    return compact ? "cfg.txt" : typedPath("hmi/main.xml");
}

bool loadRow(const FileRow &row, IDescriptionObserver *observer)
{
    Formloom loader(configurationOf(row.compact).c_str());
    loader.setObserver(observer);
    return row.compact ? loader.loadEx() : loader.load();
}

// Loads loader's description through files, expecting it to load, and
// gives what was heard of its file of kind (as missing when nothing was).
CFileLog::File loadThrough(Formloom &loader, bool compact, const IDescriptionFiles &files, DescriptionFileKind kind)
{
    CFileLog log;
    loader.setObserver(&log);
    loader.setDescriptionFiles(&files);
    EXPECT_TRUE(compact ? loader.loadEx() : loader.load());
    loader.setObserver(NULL);
    const CFileLog::File *file = log.of(kind);
    return file != NULL ? *file : CFileLog::File{"", kind, CFileRecord::Missing, 0, false};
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

// A text in memory stands for the file at its path, on disk or not; the
// other files of the description are read from the disk.
TEST_F(LoaderTest, ATextInMemoryIsReadInPlaceOfTheFileAtItsPath)
{
    const std::string here = std::filesystem::current_path().string();
    const struct Row {
        const char *name;
        bool compact;
        DescriptionFileKind kind;
        std::string path; // as given to the files
        bool onDisk;      // the disk keeps the description's own file there
        std::string text;
        const char *made;    // a name (XML) or id (compact) the text makes
        const char *notMade; // one it does not
    } rows[] = {
        {"XML form file only in memory", false, FormFile, "hmi/forms.xml", false,
         xml("<widget name=\"m\" class=\"CPanel\" active=\"1\"/>"), "m", "a"},
        {"XML form file over the disk's", false, FormFile, "hmi/forms.xml", true,
         xml("<widget name=\"m\" class=\"CPanel\" active=\"1\"/>"), "m", "a"},
        {"XML form file named with a backslash", false, FormFile, "hmi\\forms.xml", true,
         xml("<widget name=\"m\" class=\"CPanel\" active=\"1\"/>"), "m", "a"},
        {"XML configuration over the disk's", false, ConfigurationFile, "hmi/main.xml", true,
         xml("<file name=\"more.xml\"/>"), "b", "a"},
        {"compact form file only in memory", true, FormFile, "f.txt", false,
         "<w \"5\" \"CPanel\" \"\" active=\"1\"></w>\n", "5", "1"},
        {"compact form file over the disk's, named in full", true, FormFile, here + "/f.txt", true,
         "<w \"5\" \"CPanel\" \"\" active=\"1\"></w>\n", "5", "1"},
        {"compact configuration over the disk's", true, ConfigurationFile, "cfg.txt", true,
         "<flash \"intro.txt\"><file \"more.txt\">\n", "7", "1"},
        {"compact flash only in memory", true, FlashFile, "intro.txt", false, "<w \"0\" \"CStartupFlash\" \"\"></w>\n",
         "1", "5"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeDescriptions(dir);
        // What the configurations in memory name instead.
        write("hmi/more.xml", xml("<widget name=\"b\" class=\"CPanel\" active=\"1\"/>"));
        write("more.txt", "<w \"7\" \"CPanel\" \"\" active=\"1\"></w>\n");
        FileRow files = {row.compact, row.kind, true};
        if (!row.onDisk)
            std::filesystem::remove(dir / fileOf(files));
        CDescriptionFiles memory;
        memory.setText(row.path.c_str(), row.text);
        Formloom loader(configurationOf(row.compact).c_str());
        const CFileLog::File file = loadThrough(loader, row.compact, memory, row.kind);
        EXPECT_EQ(CFileRecord::Read, file.status);
        // The configuration's last byte is the terminator.
        EXPECT_EQ(row.text.size() - (row.compact && row.kind == ConfigurationFile ? 1 : 0), file.length);
        CObjectManager *objects = loader.objectManager();
        EXPECT_NE(nullptr, row.compact ? objects->findObjectAt(row.made) : objects->findObject(row.made));
        EXPECT_EQ(nullptr, row.compact ? objects->findObjectAt(row.notMade) : objects->findObject(row.notMade));
    }
}

// A text in memory is read to the limits of a file of its kind, and told
// so: the compact buffers of 800 bytes (the last one read the terminator),
// 1 500 and 110 000 bytes; an XML file whole.
TEST_F(LoaderTest, ATextInMemoryIsReadToTheLimitsOfAFile)
{
    const struct Row {
        bool compact;
        DescriptionFileKind kind;
        std::size_t size;
        std::size_t length;
        bool cut;
    } rows[] = {
        {true, ConfigurationFile, 799, 798, true}, {true, ConfigurationFile, 800, 799, true},
        {true, ConfigurationFile, 801, 799, true}, {true, FlashFile, 1500, 1500, false},
        {true, FlashFile, 1501, 1500, true},       {true, FormFile, 110000, 110000, false},
        {true, FormFile, 110001, 110000, true},    {false, FormFile, 200000, 200000, false},
    };
    for (const Row &row : rows) {
        const FileRow files = {row.compact, row.kind, true};
        for (const bool inMemory : {false, true}) {
            SCOPED_TRACE(rowName(files) + " of " + std::to_string(row.size) + " bytes" +
                         (inMemory ? " in memory" : " on disk"));
            writeDescriptions(dir);
            // The description's own text, then blanks up to the size.
            const std::string path = dir / fileOf(files);
            std::string text = zttest::readFile(path);
            if (!row.compact)
                text.insert(text.size() - std::string("</hmi>\n").size(), row.size - text.size(), ' ');
            else
                text.resize(row.size, ' ');
            CDescriptionFiles memory;
            if (inMemory) {
                std::filesystem::remove(path);
                memory.setText(fileOf(files).c_str(), text);
            } else {
                write(fileOf(files), text);
            }
            Formloom loader(configurationOf(row.compact).c_str());
            const CFileLog::File file = loadThrough(loader, row.compact, memory, row.kind);
            EXPECT_EQ(CFileRecord::Read, file.status);
            EXPECT_EQ(row.length, file.length);
            EXPECT_EQ(row.cut, file.cut);
        }
    }
}

} // namespace
