/*
 * Drives a small widget tree with mouse and key input and checks who takes it. The fixture builds
 * one form with overlapping, nested, disabled and hidden children and ties a probe to the clicked
 * signal of each button. Tests call the static functions of CEventDispatcher with coordinates
 * relative to the form, then compare the returned widget, the probe counts and the dispatcher's
 * own state: grabber, focus and hovered widget. The later tests feed the same form through SDL's
 * queue instead, which processEvents or exec must drain.
 */
#include "platform/basalt/sdl.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/widgetevents.h"

#include "tests/platform/vitrine/widgets/signalprobe.h"
#include "tests/platform/vitrine/widgets/widgettest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// A form with buttons in the places the click table names. The screen is
// only needed where a form is shown.
class InputTest : public vwtest::ScreenTest
{
protected:
    void SetUp() override
    {
        vwtest::ScreenTest::SetUp();
        form.setRelativeGeometry(0, 0, 200, 150);
        plain.setRelativeGeometry(10, 10, 60, 30);
        box.setRelativeGeometry(100, 0, 100, 100);
        nested.setRelativeGeometry(10, 10, 50, 30);
        disabled.setRelativeGeometry(10, 60, 60, 30);
        disabled.setEnabled(false);
        hidden.setRelativeGeometry(10, 100, 60, 30);
        hidden.setVisible(false);
        // Over the right half of the plain button, drawn above it.
        cover.setRelativeGeometry(40, 10, 30, 30);
        // The order here fixes which probe belongs to which button, and clicks() and the tables
        // rely on it: 0 plain, 1 nested, 2 disabled, 3 hidden. The signal string starts with 0 and
        // the slot string with 1.
        CButton *buttons[] = {&plain, &nested, &disabled, &hidden};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(CObject::connect(buttons[i], "0clicked()", &probes[i], "1onClicked()"));
    }

    std::vector<int> clicks() const { return {probes[0].clicks, probes[1].clicks, probes[2].clicks, probes[3].clicks}; }

    // Declaration order matters. The form and the box must exist before the children that take
    // their addresses, and they are destroyed after them. The cover is the form's last child, and
    // nothing else places it above the plain button.
    CPanel form;
    CButton plain{&form};
    CPanel box{&form};
    CButton nested{&box};
    CButton disabled{&form};
    CButton hidden{&form};
    CLabel cover{&form};
    CSignalProbe probes[4];
};

TEST_F(InputTest, AClickReachesTheTopmostWidgetAtThePoint)
{
    const struct {
        const char *what;
        int x, y;
        CWidget *taker;
        // Running totals, not clicks per row: the probes are never reset here, so a new row in the
        // middle changes the counts expected after it. The second row expects 2 because the first
        // already gave 1.
        std::vector<int> clicks; // plain, nested, disabled, hidden
    } rows[] = {
        {"the plain button", 20, 20, &plain, {1, 0, 0, 0}},
        {"its last pixel under no cover", 39, 39, &plain, {2, 0, 0, 0}},
        {"a button inside a panel", 115, 15, &nested, {2, 1, 0, 0}},
        {"the panel beside it", 180, 80, nullptr, {2, 1, 0, 0}},
        {"a disabled button", 20, 70, nullptr, {2, 1, 0, 0}},
        {"where a hidden button lies", 20, 110, nullptr, {2, 1, 0, 0}},
        {"a label over the button: on to the label's parent", 60, 20, nullptr, {2, 1, 0, 0}},
        {"the form's background", 5, 5, nullptr, {2, 1, 0, 0}},
        {"outside the form", 250, 10, nullptr, {2, 1, 0, 0}},
        {"left of the form", -1, 10, nullptr, {2, 1, 0, 0}},
    };
    // The plain button spans x 10 to 69 and y 10 to 39, and the cover starts at x 40, so (39, 39)
    // is the last corner still free. The nested button starts at 100 + 10 = 110, since its place
    // is relative to the box. A grabber left over from one row would misdirect the next, hence the
    // check in each.
    for (const auto &row : rows) {
        EXPECT_EQ(row.taker, CEventDispatcher::click(&form, row.x, row.y)) << row.what;
        EXPECT_EQ(row.clicks, clicks()) << row.what;
        EXPECT_EQ(nullptr, CEventDispatcher::mouseGrabber()) << row.what;
    }
    // Hit testing and taking a click differ: the label is found at the point although it takes no
    // click. A hidden widget is not found at all, and x 200 is already outside a form 200 wide.
    EXPECT_EQ(&cover, CEventDispatcher::widgetAt(&form, 60, 20));
    EXPECT_EQ(&form, CEventDispatcher::widgetAt(&form, 20, 110));
    EXPECT_EQ(nullptr, CEventDispatcher::widgetAt(&form, 200, 0));
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheButton)
{
    const struct {
        const char *what;
        int pressX, pressY, releaseX, releaseY;
        int clicks;
    } rows[] = {
        {"press and release inside", 20, 20, 30, 30, 1},
        {"released outside", 20, 20, 150, 140, 0},
        {"pressed outside, released inside", 150, 140, 20, 20, 0},
        {"released on another button", 20, 20, 115, 15, 0},
    };
    for (const auto &row : rows) {
        // Cleared so that each row stands alone, unlike in the table of the test above.
        probes[0].clicks = 0;
        probes[1].clicks = 0;
        CEventDispatcher::mousePress(&form, row.pressX, row.pressY);
        CEventDispatcher::mouseRelease(&form, row.releaseX, row.releaseY);
        EXPECT_EQ(row.clicks, probes[0].clicks) << row.what;
        // The last row releases over the nested button, which must not count a click whose press
        // went elsewhere. Wherever the release lands, the plain button must come up again.
        EXPECT_EQ(0, probes[1].clicks) << row.what;
        EXPECT_FALSE(plain.isDown()) << row.what;
    }
}

TEST_F(InputTest, OnlyTheLeftButtonClicks)
{
    EXPECT_EQ(nullptr, CEventDispatcher::click(&form, 20, 20, CMouseEvent::RightButton));
    EXPECT_EQ(0, probes[0].clicks);
    EXPECT_EQ(&plain, CEventDispatcher::click(&form, 20, 20, CMouseEvent::LeftButton));
    EXPECT_EQ(1, probes[0].clicks);
}

TEST_F(InputTest, APressGivesTheFocusAndKeysClickTheFocusedButton)
{
    CEventDispatcher::click(&form, 115, 15);
    EXPECT_EQ(&nested, CEventDispatcher::focusWidget());
    // The totals start from the mouse click above, which already counted 1. Space makes it 2 and
    // Return 3; Escape and a letter leave it there.
    const struct {
        int key;
        int clicks;
    } rows[] = {{CKeyEvent::Key_Space, 2}, {CKeyEvent::Key_Return, 3}, {CKeyEvent::Key_Escape, 3}, {'a', 3}};
    for (const auto &row : rows) {
        CEventDispatcher::keyPress(&form, row.key);
        CEventDispatcher::keyRelease(&form, row.key);
        EXPECT_EQ(row.clicks, probes[1].clicks) << row.key;
    }
}

TEST_F(InputTest, ADoubleClickCountsAsASecondPress)
{
    CEventDispatcher::mousePress(&form, 20, 20);
    CEventDispatcher::mouseRelease(&form, 20, 20);
    // The double click stands in for the second press, so it needs its own release before the
    // second click is counted.
    EXPECT_EQ(&plain, CEventDispatcher::mouseDoubleClick(&form, 20, 20));
    CEventDispatcher::mouseRelease(&form, 20, 20);
    EXPECT_EQ(2, probes[0].clicks);
}

TEST_F(InputTest, NoFormMeansTheFormOnTopOfTheScreen)
{
    // Nothing is shown yet, so there is no top form to fall back on.
    EXPECT_EQ(nullptr, CEventDispatcher::click(nullptr, 20, 20));
    form.show();
    EXPECT_EQ(&plain, CEventDispatcher::click(nullptr, 20, 20));
    EXPECT_EQ(1, probes[0].clicks);
    form.hide();
}

TEST_F(InputTest, AButtonMayBeDestroyedByItsOwnClick)
{
    CSignalProbe killer;
    // Owned by the probe's slot, which deletes it while the click is still being delivered. The
    // dispatcher must therefore not touch the button after the signal, and it returns null instead
    // of a dangling taker. Focus and grabber, which the press had set, must be dropped too, and
    // the form must no longer find the child.
    CButton *doomed = new CButton(&form);
    doomed->setRelativeGeometry(150, 110, 40, 30);
    killer.victim = doomed;
    ASSERT_TRUE(CObject::connect(doomed, "0clicked()", &killer, "1onClickedDelete()"));
    EXPECT_EQ(nullptr, CEventDispatcher::click(&form, 160, 120));
    EXPECT_EQ(1, killer.clicks);
    EXPECT_EQ(nullptr, killer.victim);
    EXPECT_EQ(nullptr, CEventDispatcher::focusWidget());
    EXPECT_EQ(nullptr, CEventDispatcher::mouseGrabber());
    EXPECT_EQ(&form, CEventDispatcher::widgetAt(&form, 160, 120));
}

TEST_F(InputTest, AListTakesClicksOnItsRows)
{
    CListBox list(&form);
    list.setRelativeGeometry(100, 100, 100, 50);
    list.setRowHeight(20);
    for (const char *item : {"a", "b"})
        list.addItem(item);
    CSignalProbe rows;
    ASSERT_TRUE(CObject::connect(&list, "0rowClicked(int)", &rows, "1onIndex(int)"));
    // With rows 20 high and the list's top at 100, y 125 is 25 down and falls in row 1. At y 145
    // the offset 45 would be row 2, which two items do not have, so nobody takes the click. At y
    // 101 it is row 0.
    EXPECT_EQ(&list, CEventDispatcher::click(&form, 110, 125));
    EXPECT_EQ(nullptr, CEventDispatcher::click(&form, 110, 145));
    EXPECT_EQ(&list, CEventDispatcher::click(&form, 110, 101));
    EXPECT_EQ((std::vector<int>{1, 0}), rows.indexes);
    EXPECT_EQ(0, list.currentRow());
    CEventDispatcher::keyPress(&form, CKeyEvent::Key_Down);
    EXPECT_EQ(1, list.currentRow());
}

// Counts the enter, leave and window-leave calls it gets.
class CHoverCounter : public CWidget
{
public:
    explicit CHoverCounter(CWidget *parent) : CWidget(parent) {}
    // One word per call, so a single comparison checks both the number and the order of the calls.
    std::string log;

protected:
    void enterEvent(CWidgetEvent *) override { log += "enter "; }
    void leaveEvent(CWidgetEvent *) override { log += "leave "; }
    void mouseLeaveWnd() override { log += "window "; }
};

TEST_F(InputTest, MovesTellWidgetsWhenThePointerComesAndGoes)
{
    CHoverCounter left(&form), right(&form);
    left.setRelativeGeometry(0, 140, 100, 10);
    right.setRelativeGeometry(100, 140, 100, 10);
    CEventDispatcher::mouseMove(&form, 10, 145);
    // A second move inside the same widget must add nothing to its log.
    CEventDispatcher::mouseMove(&form, 20, 145);
    EXPECT_EQ(&left, CEventDispatcher::hoveredWidget());
    CEventDispatcher::mouseMove(&form, 110, 145);
    // Leaving the window tells the hovered widget first that the window was left and then that the
    // pointer is gone, and clears the hover.
    CEventDispatcher::windowLeave();
    EXPECT_EQ("enter leave ", left.log);
    EXPECT_EQ("enter window leave ", right.log);
    EXPECT_EQ(nullptr, CEventDispatcher::hoveredWidget());
}

// The same clicks through SDL's event queue, as a window delivers them.
class SdlInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        // Drops whatever is already queued, since a stray event would be handled along with those
        // of the test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        InputTest::TearDown();
    }

    // Returns void because ASSERT_EQ can only be used in such a function. A clicks value of 2 is
    // how SDL marks the second press of a double click.
    static void pushButton(Uint32 type, int x, int y, Uint8 clicks = 1)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(1, SDL_PushEvent(&e));
    }
};

TEST_F(SdlInputTest, QueuedMouseEventsClickTheButton)
{
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20);
    pushButton(SDL_MOUSEBUTTONUP, 20, 20);
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20, 2);
    pushButton(SDL_MOUSEBUTTONUP, 20, 20, 2);
    pushButton(SDL_MOUSEBUTTONDOWN, 115, 15);
    pushButton(SDL_MOUSEBUTTONUP, 150, 140);
    // One call must work off all six events. The first four make two clicks on the plain button;
    // the last pair presses the nested button but releases on the form, so it adds none.
    EXPECT_TRUE(CEventDispatcher::processEvents(&form, 0));
    EXPECT_EQ((std::vector<int>{2, 0, 0, 0}), clicks());
}

TEST_F(SdlInputTest, ARequestToQuitEndsTheLoop)
{
    pushButton(SDL_MOUSEBUTTONDOWN, 115, 15);
    pushButton(SDL_MOUSEBUTTONUP, 115, 15);
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    // Queued last and before exec, which holds the thread until it ends. The click ahead of it
    // must still be delivered.
    ASSERT_EQ(1, SDL_PushEvent(&quit));
    CEventDispatcher::exec(&form);
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), clicks());
    // The quit request is used up by exec and must not show again in a later call.
    EXPECT_TRUE(CEventDispatcher::processEvents(&form, 0));
}

} // namespace
