#include "platform/win32/longpath.h"

#include "tests/support/zttest/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every path over POSIX comes back as it is, long or not.
TEST(LongPath, PosixPathsAreUnchanged)
{
    ZTTEST_POSIX_ONLY("there is no MAX_PATH and no \\\\?\\ form");
    // The last path is long, has a drive letter and contains "..", yet must be neither prefixed
    // nor normalised.
    const std::wstring paths[] = {L"", L"short", L"/tmp/x", L"C:\\x", L"/" + std::wstring(400, L'a'),
                                  L"d:\\" + std::wstring(300, L'b') + L"\\..\\c"};
    for (const std::wstring &path : paths)
        EXPECT_EQ(ZT::longPathForm(path), path);
}

TEST(LongPath, WindowsPathsOfMaxPathAndMoreTakeTheLongForm)
{
    ZTTEST_WINDOWS_ONLY("the \\\\?\\ form");
    const std::wstring component(60, L'c');
    // "C:\a\" is 5 characters, the four components 240 and the separators between them 3: 248 in
    // all, so the row for deep tests exactly that length.
    const std::wstring deep = L"C:\\a\\" + component + L"\\" + component + L"\\" + component + L"\\" + component;
    ASSERT_GE(deep.size(), 248u);
    const struct {
        std::wstring path;
        std::wstring form;
    } rows[] = {
        {L"C:\\short\\x.txt", L"C:\\short\\x.txt"},
        {L"C:/short/../x.txt", L"C:/short/../x.txt"}, // short: left to the system
        {deep, L"\\\\?\\" + deep},
        // Made absolute and normalised, since the long form is taken literally.
        {L"C:/a/" + component + L"/" + component + L"/" + component + L"/" + component + L"/x/../y.txt",
         L"\\\\?\\" + deep + L"\\y.txt"},
        {L"\\\\server\\share\\" + component + L"\\" + component + L"\\" + component + L"\\" + component,
         L"\\\\?\\UNC\\server\\share\\" + component + L"\\" + component + L"\\" + component + L"\\" + component},
        {L"\\\\?\\" + deep, L"\\\\?\\" + deep},
        {L"\\\\?\\C:\\x", L"\\\\?\\C:\\x"},
        {L"\\\\.\\" + deep, L"\\\\.\\" + deep},
        {L"", L""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ZT::longPathForm(row.path), row.form) << row.path.size();
}

// A relative path counts by its absolute length.
TEST(LongPath, RelativeWindowsPathsAreMadeAbsolute)
{
    ZTTEST_WINDOWS_ONLY("the \\\\?\\ form");
    const std::wstring relative = std::wstring(250, L'r') + L"\\x";
    const std::wstring form = ZT::longPathForm(relative);
    ASSERT_EQ(form.compare(0, 4, L"\\\\?\\"), 0) << form.size();
    // The prefix and current directory go in front; the relative part stays intact at the end.
    EXPECT_EQ(form.compare(form.size() - relative.size(), relative.size(), relative), 0);
    EXPECT_EQ(form[5], L':'); // a drive letter: \\?\C:\...
    // A short relative path is not even made absolute.
    EXPECT_EQ(ZT::longPathForm(L"rel\\x"), L"rel\\x");
}

} // namespace
