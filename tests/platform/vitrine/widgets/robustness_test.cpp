/*
 * Feeds widgets extreme input: coordinates at the limits of int, a chain of 2000 panels, malformed
 * text and a title of a million letters. Many calls have no expectation after them, because
 * getting through them without a crash or a sanitizer report is the test. Where the result is
 * defined, pixels of the screen, the widget hit or the clamped map values are compared. The last
 * test runs in a forked child, so its memory limit cannot affect the other tests.
 */
#include "platform/vitrine/button.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/painter.h"

#include "tests/platform/vitrine/widgets/widgettest.h"

#include "tests/support/zttest/sanitizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

ZT_USE_NAMESPACE
using vwtest::colour;
using vwtest::Rgb;

namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};

class RobustnessTest : public vwtest::ScreenTest
{
protected:
    // Counts pixels with all three channels above 160, so white text counts while its dim smoothed
    // edges and coloured areas do not. The right and bottom edges are exclusive.
    int countLight(int x, int y, int width, int height) const
    {
        int n = 0;
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i) {
                const Rgb p = pixel(i, j);
                if (p.r > 160 && p.g > 160 && p.b > 160)
                    ++n;
            }
        return n;
    }
};

TEST_F(RobustnessTest, GeometryAtTheEdgesOfIntDrawsAndHitsSafely)
{
    CColor red = colour(255, 0, 0), blue = colour(0, 0, 255);
    const struct {
        const char *what;
        int x, y, width, height;
        bool coversScreen;
    } rows[] = {
        {"widest form at the origin", 0, 0, INT_MAX, INT_MAX, true},
        {"form from far left to far right", INT_MIN, INT_MIN, INT_MAX, INT_MAX, false},
        {"form at the far right", INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
        {"form just left of the screen", -100, 0, 100, 100, false},
    };
    for (const auto &row : rows) {
        // Black means untouched below, so the red of an earlier row must go first.
        SDL_FillRect(screen, nullptr, 0);
        CPanel form;
        form.setRelativeGeometry(row.x, row.y, row.width, row.height);
        form.setBackground(&red);
        // Children add their offset to the form's, which can bring them back on screen. With the
        // form at INT_MIN this one starts at -1 and would paint the screen blue, as would the
        // other with the form at INT_MAX. Black is expected there, so children must be clipped to
        // their parent.
        CPanel far(&form);
        far.setRelativeGeometry(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
        far.setBackground(&blue);
        CPanel back(&form);
        back.setRelativeGeometry(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        back.setBackground(&blue);
        CButton button(&far);
        button.setRelativeGeometry(INT_MAX, INT_MAX, 10, 10);
        CLabel label(&back);
        label.setRelativeGeometry(INT_MIN, 0, INT_MAX, INT_MAX);
        label.setTitle("edge");
        form.show();
        EXPECT_EQ(row.coversScreen ? kRed : kBlack, pixel(0, 0)) << row.what;
        EXPECT_EQ(row.coversScreen ? kRed : kBlack, pixel(vwtest::kScreenWidth - 1, vwtest::kScreenHeight - 1))
            << row.what;
        // The taker does not matter here; only the arithmetic on the extreme points is exercised.
        CEventDispatcher::click(&form, 0, 0);
        CEventDispatcher::click(&form, INT_MAX, INT_MAX);
        CEventDispatcher::click(&form, INT_MIN, INT_MIN);
        CEventDispatcher::mouseMove(&form, INT_MAX, INT_MIN);
        button.update();
        label.update();
    }
}

TEST_F(RobustnessTest, DeepNestingNeitherDrawsNorHitsWithoutEnd)
{
    CColor red = colour(255, 0, 0);
    CPanel form;
    form.setRelativeGeometry(0, 0, 50, 50);
    std::vector<std::unique_ptr<CPanel>> chain;
    CWidget *parent = &form;
    for (int i = 0; i < 2000; ++i) {
        chain.emplace_back(new CPanel(parent));
        chain.back()->setRelativeGeometry(0, 0, 50, 50);
        parent = chain.back().get();
    }
    chain.back()->setBackground(&red);
    // Both the deepest panel and the eleventh are red, so the pixel shows only that drawing gets
    // at least as far as the eleventh. The hit test below must give up before the last of the 2000
    // and still return some widget.
    chain[10]->setBackground(&red);
    form.show();
    EXPECT_EQ(kRed, pixel(10, 10));
    CWidget *hit = CEventDispatcher::widgetAt(&form, 10, 10);
    ASSERT_NE(nullptr, hit);
    EXPECT_NE(chain.back().get(), hit);
    CEventDispatcher::click(&form, 10, 10);
    chain.back()->update();
    // Destroyed from the top: every child is left without a parent.
    chain.clear();
}

TEST_F(RobustnessTest, OddTextsDrawWithoutHarm)
{
    CColor white = colour(255, 255, 255);
    // In turn: bytes that never occur in UTF-8, a sequence cut before its third byte, a NUL inside
    // the text, and 5000 line breaks. The explicit length 9 keeps the part after the NUL.
    const std::string texts[] = {
        std::string("\xff\xfe\xfd"),
        std::string("half \xe2\x96"),
        std::string("zero\0byte", 9),
        std::string(5000, '\n'),
    };
    for (const std::string &text : texts) {
        CLabel label;
        label.setRelativeGeometry(0, 0, 100, 30);
        label.setTextColor(&white);
        label.setTitle(text);
        label.show();
    }
    CListBox list;
    list.setRelativeGeometry(0, 0, 100, 100);
    list.setRowHeight(INT_MAX);
    list.addItem("x");
    list.show();
    CMapPanel panel;
    CMap map;
    map.setTileSize(1 << 30);
    map.setMaxZoom(1 << 30);
    // Shifting a tile size by such a zoom would overflow, so both values have to be limited. The
    // zoom ends at 16 even after a further zoomIn, and the tile size at 4096.
    map.setZoom(1 << 30);
    map.addTile(nullptr);
    map.moveTo(INT_MAX, INT_MIN);
    panel.setRelativeGeometry(0, 0, 100, 100);
    panel.setMap(&map);
    panel.show();
    panel.zoomIn();
    EXPECT_EQ(16, map.zoom());
    EXPECT_EQ(4096, map.tileSize());
}

// A title of a million letters is drawn from a bounded surface: under an
// address space of 256 MiB above what the process holds, its start still
// shows.
TEST_F(RobustnessTest, AHugeTitleIsDrawnWithinAnAddressSpaceLimit)
{
#if ZTTEST_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "no address space limit under a sanitizer's shadow memory";
#elif defined(_WIN32)
    GTEST_SKIP() << "a POSIX fact: fork and RLIMIT_AS";
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    // Stays -1 if the status file or its VmSize line cannot be read, and the assertion then stops
    // the test before it forks.
    long long vmKiB = -1;
    while (std::getline(status, line))
        if (line.compare(0, 7, "VmSize:") == 0)
            vmKiB = std::stoll(line.substr(7));
    ASSERT_GT(vmKiB, 0);

    // A lowered hard limit cannot in general be raised again, so only a child process takes it on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit;
        // VmSize is in KiB and the limit in bytes: 100000 KiB held gives 102400000 + 268435456 =
        // 370835456. At 20 pixels a letter, the whole title at 4 bytes a pixel and 40 rows would
        // need 3.2 GB.
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(vmKiB) * 1024 + (256ull << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        CColor white = colour(255, 255, 255);
        CFontSpec font;
        font.pixelSize = 40;
        CLabel label;
        label.setRelativeGeometry(0, 0, 300, 60);
        label.setTextColor(&white);
        label.setFont(&font);
        label.setTitle(std::string(1000000, 'W'));
        label.show();
        // The child leaves by _exit so that it runs neither the fixture's teardown nor the rest of
        // the tests. Status 0 means enough light pixels, 1 too few, and 3 that the limit could not
        // be set.
        _exit(countLight(0, 0, 300, 60) > 100 ? 0 : 1);
    }
    int wstatus = 0;
    ASSERT_EQ(child, waitpid(child, &wstatus, 0));
    // A child killed by a signal has no exit status, so this must hold before the status is read.
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(0, WEXITSTATUS(wstatus));
#endif
}

} // namespace
