#include "src/navi/formloom/startuppages.h"

#include "platform/basalt/screen.h"
#include "platform/vitrine/panel.h"

#include <gtest/gtest.h>

#include <vector>

ZT_USE_NAMESPACE

namespace {


TEST(StartupPages, ShowsEveryPageInOrderAndSkipsNull)
{
    zt_setScreenMode(ZT_SCREEN_OFFSCREEN);
    CPanel first;
    CPanel second;
    struct Row {
        const char *what;
        std::vector<CWidget *> pages;
        std::vector<CWidget *> shownTopDown; // forms on the screen, top first, after show()
    } rows[] = {
        {"no pages", {}, {}},
        {"two pages", {&first, &second}, {&second, &first}},
        {"a page twice: shown again, on top", {&second, &first, &second}, {&second, &first}},
        {"a null page is skipped", {&first, NULL, &second}, {&second, &first}},
    };
    for (const Row &row : rows) {
        first.hide();
        second.hide();
        CStartupPages pages(100, 200);
        for (CWidget *page : row.pages)
            pages.addPage(page);
        EXPECT_EQ(row.pages, pages.getPages()) << row.what;
        pages.show();
        std::vector<CWidget *> shown = CWidget::shownForms();
        std::vector<CWidget *> topDown(shown.rbegin(), shown.rend());
        EXPECT_EQ(row.shownTopDown, topDown) << row.what;
        EXPECT_FALSE(pages.isOnScreen()) << row.what; // the holder itself is not shown
    }
}

TEST(StartupPages, TimesAreStoredAndCopiesShareThePages)
{
    CPanel page;
    CStartupPages pages(100, 200);
    pages.setSwitchTime(5);
    pages.setStickTime(6);
    pages.addPage(&page);
    CStartupPages copy(pages);
    EXPECT_EQ(5u, copy.getSwitchTime());
    EXPECT_EQ(6u, copy.getStickTime());
    EXPECT_EQ(pages.getPages(), copy.getPages());
    CStartupPages assigned;
    assigned = pages;
    EXPECT_EQ(pages.getPages(), assigned.getPages());
    EXPECT_EQ(6u, assigned.getStickTime());
}

} // namespace
