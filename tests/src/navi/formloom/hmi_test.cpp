// The facade and what its loader owns, and the contract checks of the
// diagnostic build.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"
#include "tests/src/navi/formloom/testproducer.h"

#include "platform/basalt/contract.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/hmi.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Drives the facade through whole loads of small XML descriptions that the fixture or a test
// writes, and compares what it hands out by pointer. The fixture routes contract reports into one
// shared list, so a test empties that list just before the call it watches and then reads which
// texts arrived. Report texts are expected only with ZT_DIAGNOSTIC_BUILD; the return values must
// be the same in both builds. The release-order test works on the loader itself, because it has to
// look into it while it is being destroyed.
ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

// At namespace scope because the handler is a plain function and can carry no state of its own.
std::vector<std::string> asserted;

// Returns instead of stopping the program, so the call that broke the contract runs on and its
// return value can be checked as well.
void recordAssertion(const zt_char *, zt_int32, const zt_char *text)
{
    asserted.push_back(text);
}

class HmiTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        asserted.clear();
        // The former handler is kept and put back in TearDown, so reports of later tests do not
        // land in this list.
        previous = zt_setAssertHandler(&recordAssertion);
        write("c.xml", xml("<file name=\"f.xml\"/>"));
        write("f.xml", xml("<widget name=\"form\" class=\"CProbe\" active=\"1\"/>"
                           "<widget name=\"inner\" class=\"CProbe\" parent=\"form\"/>"));
    }
    void TearDown() override
    {
        zt_setAssertHandler(previous);
        LoaderTest::TearDown();
    }

    ZtAssertHandler previous = NULL;
};

TEST_F(HmiTest, BeforeAnyLoad)
{
    CHMI hmi("c.xml");
    EXPECT_EQ(nullptr, hmi.getHMIObject("form"));
    EXPECT_TRUE(hmi.show()); // nothing to show
    EXPECT_TRUE(asserted.empty());
}

TEST_F(HmiTest, LoadShowAndFind)
{
    CHMI hmi("c.xml");
    ASSERT_TRUE(hmi.load());
    CWidget *form = hmi.getHMIObject("form");
    ASSERT_NE(nullptr, form);
    EXPECT_TRUE(hmi.show());
    EXPECT_TRUE(form->isOnScreen());
    hmi.unload();
    // Unloading does not destroy the objects: the same pointer is found under the name as before.
    EXPECT_EQ(form, hmi.getHMIObject("form"));
    EXPECT_EQ(nullptr, hmi.getHMIObject("nobody"));
}

TEST_F(HmiTest, AddedFormsAndShowForm)
{
    CHMI hmi("c.xml");
    ASSERT_TRUE(hmi.load());
    CWidget *added = hmi.addHMIObject("extra", "CProbe", CHMI::HMI_FORM);
    ASSERT_NE(nullptr, added);
    // The name decides, not the class: "extra" stays the CProbe made first, although a CPanel is
    // asked for here.
    EXPECT_EQ(added, hmi.addHMIObject("extra", "CPanel", CHMI::HMI_FORM)); // the existing one
    EXPECT_TRUE(hmi.showForm("extra"));
    EXPECT_TRUE(asserted.empty());
    EXPECT_EQ(nullptr, hmi.addHMIObject("none", "CNoSuchClass", CHMI::HMI_OBJECT));

    // Made by the reader but never added as a form: shown all the same.
    asserted.clear();
    EXPECT_TRUE(hmi.showForm("inner"));
#if defined(ZT_DIAGNOSTIC_BUILD)
    EXPECT_EQ(std::vector<std::string>({"the form was not added as a form!"}), asserted);
#endif
    EXPECT_FALSE(hmi.showForm("nobody"));
}

TEST_F(HmiTest, TheFormListHoldsWhatWasAddedAsAFormUntilUnload)
{
#if !defined(ZT_DIAGNOSTIC_BUILD)
    // showForm gives true for a listed and an unlisted form alike, so without the report the two
    // cases below could not be told apart.
    GTEST_SKIP() << "only the contract check of showForm reads the form list";
#endif
    CHMI hmi("c.xml");
    ASSERT_NE(nullptr, hmi.addHMIObject("added", "CProbe", CHMI::HMI_FORM));
    ASSERT_NE(nullptr, hmi.addHMIObject("plain", "CProbe", CHMI::HMI_OBJECT));
    // Reads the list indirectly: showing a form that is not listed still succeeds but leaves a
    // report, so an empty record means the form was listed.
    const auto listed = [&hmi](const char *name) {
        asserted.clear();
        EXPECT_TRUE(hmi.showForm(name)) << name;
        return asserted.empty();
    };
    EXPECT_TRUE(listed("added"));
    EXPECT_FALSE(listed("plain"));
    hmi.unload();
    // showForm still finds the object and gives true; the report shows that unload emptied the
    // list.
    EXPECT_FALSE(listed("added"));
    // The object itself stays; added again as a form, it is listed again.
    EXPECT_NE(nullptr, hmi.addHMIObject("added", "CProbe", CHMI::HMI_FORM));
    EXPECT_TRUE(listed("added"));
}

TEST_F(LoaderTest, ObjectsAreReleasedBeforeTheImageManager)
{
    // A widget may still measure or draw its image as it goes.
    Formloom *watched = NULL;
    std::vector<std::string> seen;
    // Declared outside the loader's block, so the producer and its callback are still there when
    // the loader's end releases the widget.
    fltest::CTestProducer<> holders("CPictureHolder");
    ASSERT_TRUE(holders.registered);
    holders.onRelease = [&](CProbe *probe) {
        CResManage *images = watched->imageResources();
        // Two missing images would compare equal, so the picture must also exist and have the
        // width 3 it was packed with.
        const bool there = images != NULL && images->findImageRes("p.png") == probe->picture() &&
                           probe->picture() != NULL && probe->picture()->width() == 3;
        seen.push_back(there ? "image manager there" : "image manager gone");
    };
    pack("img.pak", {{"p.png", vrtest::patternPng(3, 3)}});
    write("c.xml", xml("<imagepacket name=\"img.pak\"/><file name=\"f.xml\"/>"));
    write("f.xml", xml("<widget name=\"w\" class=\"CPictureHolder\">"
                       "<property class=\"image\" name=\"picture\">p.png</property></widget>"));
    {
        // The loader ends with this block, and the release callback runs during that end, while
        // watched still points at it.
        Formloom loader("c.xml");
        watched = &loader;
        ASSERT_TRUE(loader.load());
    }
    EXPECT_EQ(std::vector<std::string>{"image manager there"}, seen);
}

TEST_F(HmiTest, RegisteredEntities)
{
    CHMI hmi("c.xml");
    // Both probes live on the stack and are declared after the facade, so they end before it does.
    CProbe byName;
    CProbe byId;
    hmi.registerEntity("mine", &byName);
    hmi.registerEntityEx("numbered", &byId);
    EXPECT_EQ(&byName, hmi.getHMIObject("mine"));
    EXPECT_EQ(nullptr, hmi.getHMIObject("numbered")); // only in the id table
    // byName is not the factory's: the facade's end must leave it alone.
}

TEST_F(HmiTest, MovingHandsTheLoaderOver)
{
    CHMI first("c.xml");
    ASSERT_TRUE(first.load());
    CWidget *form = first.getHMIObject("form");
    CHMI second(std::move(first));
    EXPECT_EQ(form, second.getHMIObject("form"));
    EXPECT_EQ(nullptr, first.getHMIObject("form"));
    // The moved-from facade stays usable but has no loader, so loading fails instead of making a
    // new one.
    EXPECT_FALSE(first.load());
    CHMI third("other.xml");
    // third already has a loader of its own for "other.xml"; the assignment must replace it with
    // the one that holds form. That configuration is never loaded, so it need not exist.
    third = std::move(second);
    EXPECT_EQ(form, third.getHMIObject("form"));
}

TEST_F(HmiTest, ContractChecksOfTheFacade)
{
    // Each call builds its own facades, so no row depends on another. In the last three, b takes
    // the loader and a is then used without one.
    struct Row {
        const char *what;
        std::function<void()> call;
        std::vector<std::string> texts;
    } rows[] = {
        {"empty configuration path", [] { CHMI hmi(""); }, {"configuration path cannot be empty!"}},
        {"no loader: load", [] { CHMI a("c.xml"); CHMI b(std::move(a)); EXPECT_FALSE(a.load()); },
         {"the HMI has no loader!"}},
        {"no loader: loadEx", [] { CHMI a("c.xml"); CHMI b(std::move(a)); EXPECT_FALSE(a.loadEx()); },
         {"the HMI has no loader!"}},
        {"no loader: show", [] { CHMI a("c.xml"); CHMI b(std::move(a)); EXPECT_FALSE(a.show()); },
         {"the HMI has no loader!"}},
    };
    for (const Row &row : rows) {
        asserted.clear();
        row.call();
#if defined(ZT_DIAGNOSTIC_BUILD)
        EXPECT_EQ(row.texts, asserted) << row.what;
#else
        // Without the diagnostic build nothing is reported, but the expectations inside the calls
        // have still checked the false results.
        EXPECT_TRUE(asserted.empty()) << row.what;
#endif
    }
}

} // namespace
