#include "src/navi/formloom/compacttext.h"

#include "tests/src/navi/formloom/fifoguard.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <chrono>
#include <future>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

ZT_USE_NAMESPACE

namespace {

CCompactText textOf(const std::string &s)
{
    return CCompactText(s.data(), s.size());
}

TEST(CompactText, QuotedFieldsAreCutAtTheirCapacity)
{
    struct Row {
        std::string text;
        std::string field; // as read with capacity 4
        std::size_t next;  // where reading goes on
    } rows[] = {
        {"\"abc\" x", "abc", 5},
        {"\"abcd\" x", "abcd", 6},      // at capacity
        {"\"abcdefgh\" x", "abcd", 10}, // over: cut, and on after the closing quote
        {"  \"a b\"", "a b", 7},        // blanks inside belong to the value
        {"\"\"", "", 2},
        {"no quote", "", 8},
        {"\"open", "open", 5},                   // no closing quote: up to the end
        {std::string("\"ab\0cd\"", 7), "ab", 3}, // reading stops at the first NUL
        // Longer texts, whose ends are looked for many bytes at a time.
        {"\"abcdefghijklmnopqrstuvwxyz0123\" and some more bytes", "abcd", 32},
        {"\"ab\" and then sixteen bytes or more", "ab", 4},
        {"\"abcdefghijklmnopqrstuvwxyz0123456789", "abcd", 37},                       // no closing quote
        {"\"abcdefghijklmnopqrstu\"", "abcd", 23},                                    // the quote in the last bytes
        {std::string("\"abcdefghijklmnopq\0rs\" more than sixteen", 40), "abcd", 18}, // ends at the NUL
    };
    for (const Row &row : rows) {
        const CCompactText text = textOf(row.text);
        CCompactField<4> field;
        EXPECT_EQ(row.next, text.readQuoted(0, field)) << row.text;
        EXPECT_EQ(row.field, std::string(field.text, field.length)) << row.text;
        EXPECT_EQ('\0', field.text[field.length]);
    }
}

TEST(CompactText, ValuesRunToTheirStopAndKeepOtherBytes)
{
    const std::string bytes = "<b>a<b</b>";
    const CCompactText text = textOf(bytes); // refers to bytes, which must outlive it
    CCompactField<79> value;
    EXPECT_EQ(6u, text.readUntil(3, "</", value));
    EXPECT_STREQ("a<b", value.text);
    CCompactField<2> cut;
    EXPECT_EQ(6u, text.readUntil(3, "</", cut));
    EXPECT_STREQ("a<", cut.text);
    EXPECT_EQ(text.size(), text.find(0, "</x"));
    EXPECT_TRUE(text.startsWith(6, "</b>"));
    EXPECT_FALSE(text.startsWith(7, "</b>"));
    EXPECT_TRUE(CCompactField<4>() == "");
}

TEST(CompactText, ValuesUpToOneByteOrAClosingTag)
{
    struct Row {
        std::string text;
        const char *stop;
        std::string field; // as read from 0 with capacity 4
        std::size_t next;  // the stop's position
    } rows[] = {
        {"ab<c", "<", "ab", 2},
        {"abcd<", "<", "abcd", 4},     // at capacity
        {"abcdefg<x", "<", "abcd", 7}, // over: cut, and on to the stop
        {"abcdefg", "<", "abcd", 7},   // no stop: to the end
        {"<", "<", "", 0},
        {"", "<", "", 0},
        {"a<b</c", "</", "a<b", 3},
        {"abcdef</", "</", "abcd", 6}, // over: cut, and on to the stop
        {"ab<", "</", "ab<", 3},       // a last "<" alone is no stop
        {"a<bcdefg<", "</", "a<bc", 9},
        {std::string("ab\0<", 4), "<", "ab", 2}, // the end is the first NUL
        {"abcdefghijklmnopqrstuvwxyz<tail of more bytes", "<", "abcd", 26},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "<", "abcd", 36},
        {"abcdefghijklmnopqrstuvw</x> and more", "</", "abcd", 23},
        {"abcdefghijklmnop<qrstuvwxyz</", "</", "abcd", 27},
    };
    for (const Row &row : rows) {
        const CCompactText text = textOf(row.text);
        CCompactField<4> field;
        EXPECT_EQ(row.next, text.readUntil(0, row.stop, field)) << row.text;
        EXPECT_EQ(row.field, std::string(field.text, field.length)) << row.text;
        EXPECT_EQ('\0', field.text[field.length]);
    }
    // Past the end: nothing read.
    const std::string bytes = "abc";
    const CCompactText text = textOf(bytes); // refers to bytes
    CCompactField<4> field;
    EXPECT_EQ(3u, text.readUntil(5, "<", field));
    EXPECT_EQ(0u, field.length);
    EXPECT_EQ(3u, text.find(5, "<"));
    EXPECT_EQ(1u, text.find(0, "b"));
    EXPECT_EQ(3u, text.find(0, ""));
}

TEST(CompactText, FilesAreReadUpToTheirLimitIntoOneBufferForEveryFile)
{
    const zttest::TempDir dir("zt_compacttext");
    struct Row {
        std::size_t size; // of the file, bytes 'a' to 'z' over and over
        std::size_t limit;
        bool lastByteIsTerminator;
        std::size_t length; // kept
        bool cut;
    } rows[] = {
        {0, 10, false, 0, false},   {3, 10, false, 3, false},         {9, 10, false, 9, false},
        {10, 10, false, 10, false}, {11, 10, false, 10, true},        {500, 10, false, 10, true},
        {0, 10, true, 0, false},    {3, 10, true, 2, true},           {10, 10, true, 9, true},
        {11, 10, true, 9, true},    {4000, 5000, false, 4000, false},
    };
    // One buffer for all, as a loader keeps one between form files: a
    // long file before a short one leaves nothing of itself in the text.
    std::vector<zt_char> buffer;
    for (const Row &row : rows) {
        std::string bytes;
        for (std::size_t i = 0; i < row.size; ++i)
            bytes += static_cast<char>('a' + i % 26);
        const std::string path = dir.write("f.txt", bytes);
        std::size_t length = 99;
        bool cut = false;
        const std::string where = std::to_string(row.size) + " bytes, limit " + std::to_string(row.limit);
        ASSERT_TRUE(readCompactFile(path.c_str(), buffer, row.limit, row.lastByteIsTerminator, &length, &cut)) << where;
        EXPECT_EQ(row.length, length) << where;
        EXPECT_EQ(row.cut, cut) << where;
        ASSERT_GT(buffer.size(), length) << where;
        EXPECT_EQ(bytes.substr(0, row.length), std::string(buffer.data(), length)) << where;
        EXPECT_EQ('\0', buffer[length]) << where;
        EXPECT_LE(buffer.size(), 5001u) << where; // never past the largest limit and its terminator
    }
    std::size_t length = 99;
    EXPECT_FALSE(readCompactFile(dir.file("none.txt").c_str(), buffer, 10, false, &length));
    EXPECT_EQ(0u, length);
    ASSERT_FALSE(buffer.empty());
    EXPECT_EQ('\0', buffer[0]);
    std::vector<zt_char> fresh;
    EXPECT_FALSE(readCompactFile(dir.file("none.txt").c_str(), fresh, 10, false, &length));
    ASSERT_FALSE(fresh.empty()); // a missing file still reads as an empty text
    EXPECT_EQ('\0', fresh[0]);
}

// What is no regular file is not read: a FIFO (whose open would wait for a
// writer), a directory (which reads as nothing), a device (a link to
// /dev/zero reads endless NUL bytes). The buffer is left an empty text.
TEST(CompactText, OnlyARegularFileIsRead)
{
    const zttest::TempDir dir("zt_compacttext");
    struct Row {
        const char *what;
        std::string path;
        bool posixOnly;
    } rows[] = {
        {"a directory", dir.path(), false},
        {"a FIFO", dir.file("fifo"), true},
        {"a link to /dev/zero", dir.file("zero"), true},
    };
#if !defined(_WIN32)
    ASSERT_EQ(0, ::mkfifo(rows[1].path.c_str(), 0600));
    ASSERT_EQ(0, ::symlink("/dev/zero", rows[2].path.c_str()));
#endif
    for (const Row &row : rows) {
        if (zttest::kWindows && row.posixOnly)
            continue; // FIFOs and /dev/zero are POSIX facts
        SCOPED_TRACE(row.what);
        std::vector<zt_char> buffer(8, 'x');
        std::size_t length = 99;
        bool cut = true;
        CFileRecord::Status status = CFileRecord::Read;
        bool read = true;
        const auto readRow = [&] {
            read = readCompactFile(row.path.c_str(), buffer, 32, false, &length, &cut, &status);
        };
#if !defined(_WIN32)
        EXPECT_FALSE(fltest::letGoOfFifo(row.path, readRow)) << "the reader waited on the FIFO";
#else
        readRow();
#endif
        EXPECT_FALSE(read);
        EXPECT_EQ(CFileRecord::Unreadable, status);
        EXPECT_EQ(0u, length);
        EXPECT_FALSE(cut);
        EXPECT_EQ('\0', buffer[0]);
    }
    std::vector<zt_char> buffer;
    std::size_t length = 0;
    CFileRecord::Status status = CFileRecord::Read;
    EXPECT_FALSE(readCompactFile(dir.file("none.txt").c_str(), buffer, 32, false, &length, NULL, &status));
    EXPECT_EQ(CFileRecord::Missing, status);
    EXPECT_TRUE(readCompactFile(dir.write("f.txt", "<w>").c_str(), buffer, 32, false, &length, NULL, &status));
    EXPECT_EQ(CFileRecord::Read, status);
    EXPECT_EQ(3u, length);
}

#if defined(_WIN32)
// A named pipe stands where a FIFO would on POSIX: no regular file, refused
// without waiting for what its server might send.
TEST(CompactText, ANamedPipeIsRefusedWithoutWaiting)
{
    const std::string path = "\\\\.\\pipe\\zt_compacttext_" + std::to_string(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeA(path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
    std::vector<zt_char> buffer;
    std::size_t length = 99;
    CFileRecord::Status status = CFileRecord::Read;
    bool read = true;
    std::future<void> done = std::async(std::launch::async, [&] {
        read = readCompactFile(path.c_str(), buffer, 32, false, &length, NULL, &status);
    });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waited on the named pipe";
        // Its read ends once the server lets go of the pipe.
        CloseHandle(pipe);
        pipe = NULL;
        done.wait();
    }
    if (pipe != NULL)
        CloseHandle(pipe);
    EXPECT_FALSE(read);
    EXPECT_EQ(CFileRecord::Unreadable, status);
    EXPECT_EQ(0u, length);
}
#endif

} // namespace
