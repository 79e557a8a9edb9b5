// The pack index in memory: records added in runs, found by exact name,
// listed in name order, the first of a repeated name kept.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "packer/format/packindex.h"
#include "packer/format/packrecords.h"

namespace {

// One 152-byte record per name, its dataOffset set to its position; the
// name field filled with exactly the name's bytes (128 of them leave no
// terminator).
std::vector<unsigned char> recordsFor(const std::vector<std::string> &names)
{
    std::vector<unsigned char> bytes(names.size() * ZT::kFileAttribSize, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        unsigned char *record = bytes.data() + i * ZT::kFileAttribSize;
        record[4] = static_cast<unsigned char>(i);
        record[5] = static_cast<unsigned char>(i >> 8);
        std::memcpy(record + 21, names[i].data(), names[i].size());
    }
    return bytes;
}

// Fills the index run by run, as the reader does.
bool fill(ZT::CPackIndex &index, const std::vector<std::string> &names, std::uint32_t run)
{
    const std::vector<unsigned char> bytes = recordsFor(names);
    const auto count = static_cast<std::uint32_t>(names.size());
    if (!index.allocate(count))
        return false;
    for (std::uint32_t first = 0; first < count; first += run) {
        const std::uint32_t n = std::min(run, count - first);
        std::memcpy(index.recordBytes(first), bytes.data() + first * ZT::kFileAttribSize, n * ZT::kFileAttribSize);
        index.add(first, n);
    }
    return true;
}

TEST(PackIndex, FoundByExactNameWhateverTheRuns)
{
    const std::string long128(128, 'L');
    const std::vector<std::string> names = {"b", "a", "b", long128, "ab", "a\\b", "", "a"};
    // name -> position of the entry that keeps it, -1 for names not there
    const std::vector<std::pair<std::string, int>> rows = {
        {"a", 1},      {"b", 0},        {"ab", 4},  {"a\\b", 5},          {"", 6},
        {long128, 3},  {"A", -1},       {"a ", -1}, {long128 + "L", -1}, {long128.substr(1), -1},
    };
    for (std::uint32_t run : {1u, 3u, 8u, 100u}) {
        SCOPED_TRACE("runs of " + std::to_string(run));
        ZT::CPackIndex index;
        ASSERT_TRUE(fill(index, names, run));
        for (const auto &row : rows) {
            ZT::FileAttrib entry;
            const bool found = index.find(row.first, entry);
            EXPECT_EQ(found, row.second >= 0) << '"' << row.first << '"';
            if (found) {
                EXPECT_EQ(entry.dataOffset, static_cast<std::uint32_t>(row.second)) << row.first;
                EXPECT_EQ(ZT::entryName(entry), row.first);
            }
        }
        std::vector<std::string> listed;
        for (std::uint32_t number : index.numbersInNameOrder())
            listed.push_back(index.name(number));
        EXPECT_EQ(listed, (std::vector<std::string>{"", long128, "a", "a\\b", "ab", "b"}));
    }
}

TEST(PackIndex, EmptyAndClearedIndexesFindNothing)
{
    ZT::CPackIndex index;
    ZT::FileAttrib entry;
    EXPECT_FALSE(index.find("", entry));
    EXPECT_TRUE(index.numbersInNameOrder().empty());
    ASSERT_TRUE(index.allocate(0));
    EXPECT_FALSE(index.find("", entry));
    ASSERT_TRUE(fill(index, {"x", "y"}, 2));
    EXPECT_TRUE(index.find("x", entry));
    // Runs outside the records are ignored.
    index.add(1, 5);
    index.add(3, 1);
    EXPECT_EQ(index.numbersInNameOrder().size(), 2u);
    index.clear();
    EXPECT_FALSE(index.find("x", entry));
    EXPECT_TRUE(index.numbersInNameOrder().empty());
}

} // namespace
