// The checked button of a button group stays checked when clicked again or
// told to uncheck, and says nothing: it toggles only when another button
// is checked or the group unchecks all.
#include "platform/basalt/contract.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"

#include "tests/platform/vitrine/widgets/signalprobe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// Kept outside the fixture because the assert handler is a plain function and cannot reach a
// test's members.
std::vector<std::string> &reports()
{
    static std::vector<std::string> texts;
    return texts;
}

void recordReport(const zt_char *, zt_int32, const zt_char *text)
{
    reports().push_back(text);
}

class CheckedButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        reports().clear();
        previous = zt_setAssertHandler(&recordReport);
        ASSERT_TRUE(CObject::connect(&a, "0toggled(bool)", &probe, "1onToggled(bool)"));
        // The order counts: a becomes index 0, which the tests read back through checkedIndex.
        ASSERT_TRUE(group->addButton(&a));
        ASSERT_TRUE(group->addButton(&b));
        a.click();
        ASSERT_TRUE(a.isChecked());
        // Drops what the click above reported, so each test sees only its own toggles.
        probe.toggles.clear();
    }
    void TearDown() override { zt_setAssertHandler(previous); }

    CButton a, b;
    // Held by pointer so that a test can destroy the group while its buttons live on. Otherwise it
    // goes before them, as members are destroyed in reverse order.
    std::unique_ptr<CButtonGroup> group{new CButtonGroup};
    CSignalProbe probe;
    ZtAssertHandler previous = nullptr;
};

TEST_F(CheckedButtonTest, StaysCheckedWithoutToggling)
{
    const struct {
        const char *what;
        void (*act)(CButton &);
    } rows[] = {
        {"clicked again", [](CButton &button) { button.click(); }},
        {"setChecked(false)", [](CButton &button) { button.setChecked(false); }},
        {"checked set to false",
         [](CButton &button) {
             button.setProperty("checked", CZTVariant(CZTVariant::metaTypeForName("bool"), "false"));
         }},
    };
    // The rows run on the same button with no reset between them, so each relies on the one before
    // having left a checked.
    for (const auto &row : rows) {
        row.act(a);
        EXPECT_TRUE(a.isChecked()) << row.what;
        EXPECT_FALSE(b.isChecked()) << row.what;
        EXPECT_TRUE(probe.toggles.empty()) << row.what;
    }
    EXPECT_EQ(0, group->checkedIndex());
    EXPECT_TRUE(reports().empty());
}

TEST_F(CheckedButtonTest, TogglesWhenAnotherIsCheckedOrTheGroupUnchecksAll)
{
    b.click();
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(std::vector<bool>{false}, probe.toggles);
    a.click();
    group->setCheckedIndex(-1);
    EXPECT_FALSE(a.isChecked());
    // The whole history since SetUp: false from the click on b, true from the click on a, false
    // from index -1.
    EXPECT_EQ((std::vector<bool>{false, true, false}), probe.toggles);
    EXPECT_TRUE(reports().empty());
}

TEST_F(CheckedButtonTest, IsItsOwnAgainOnceTheGroupHasGone)
{
    group.reset();
    // The same call changes nothing while the group lives; now it unchecks the button, with a
    // single toggle reported.
    a.setChecked(false);
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(std::vector<bool>{false}, probe.toggles);
}

} // namespace
