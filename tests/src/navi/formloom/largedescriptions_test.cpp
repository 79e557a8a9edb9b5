// Descriptions an attacker might write: connections that loop, long parent
// chains, many siblings, big containers. A looping click returns, and the
// work of loading and releasing grows linearly with the description,
// counted through Basalt's work counters (never timed).
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/contract.h"
#include "platform/basalt/workcount.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/tabcontrol.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <functional>
#include <memory>
#include <string>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

// A zero-padded number, so that names sort as they count: the loader
// releases its objects in name order.
std::string numbered(const std::string &prefix, int i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(6 - digits.size(), '0') + digits;
}

std::string widget(const std::string &name, const std::string &className, const std::string &parent,
                   const std::string &body = "")
{
    std::string text = "<widget name=\"" + name + "\" class=\"" + className + "\"";
    if (!parent.empty())
        text += " parent=\"" + parent + "\"";
    return text + ">" + body + "</widget>\n";
}

std::string connection(const std::string &from, const std::string &signal, const std::string &to,
                       const std::string &channel)
{
    return "<connection><from>" + from + "</from><signal>" + signal + "</signal><to>" + to + "</to><channel>" +
           channel + "</channel></connection>\n";
}

const char checkable[] = "<property class=\"bool\" name=\"checkable\">true</property>";

CProbe *probeOf(Formloom &loader, const std::string &name)
{
    CObject *object = loader.objectManager()->findObject(name.c_str());
    return object != NULL && object->inherits("CProbe") ? static_cast<CProbe *>(object) : NULL;
}

// ---- loops ----------------------------------------------------------------

std::vector<std::string> &reports()
{
    static std::vector<std::string> texts;
    return texts;
}

void recordReport(const zt_char *, zt_int32, const zt_char *text)
{
    reports().push_back(text);
}

// What one click reports: in diagnostic builds, that a loop was cut.
std::vector<std::string> loopReport()
{
#if defined(ZT_DIAGNOSTIC_BUILD)
    return {"a signal emitted again while it is being delivered is not delivered!"};
#else
    return {};
#endif
}

// A ring of buttons, each clicked() connected to the next one's click()
// and the last back to the first, back times; every button's toggled()
// goes to a probe of its own, which so counts the button's clicks.
std::string ring(int length, int back)
{
    std::string text = widget("form", "CPanel", "");
    for (int i = 0; i < length; ++i) {
        text += widget(numbered("b", i), "CButton", "form", checkable);
        text += widget(numbered("probe", i), "CProbe", "");
    }
    for (int i = 0; i < length; ++i) {
        text += connection(numbered("b", i), "toggled(bool)", numbered("probe", i), "onTimer()");
        if (i + 1 < length)
            text += connection(numbered("b", i), "clicked()", numbered("b", i + 1), "click()");
    }
    for (int i = 0; i < back; ++i)
        text += connection(numbered("b", length - 1), "clicked()", numbered("b", 0), "click()");
    return text;
}

struct LoopCase {
    const char *what;
    std::string forms;
    int loads;
    // What each probe heard after one click on the first button.
    std::vector<std::size_t> heard;
};

TEST_F(LoaderTest, AClickThroughLoopingConnectionsReturns)
{
    const LoopCase rows[] = {
        // Round once; the first button is clicked again by each of the two
        // connections back, its own clicked() still being delivered.
        {"a ring of 12", ring(12, 2), 1, {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a ring of 2", ring(2, 2), 1, {3, 1}},
        {"a ring of 1", ring(1, 2), 1, {3}},
        // A pair clicking each other, loaded twice: every connection
        // doubled, the probes' too. The first clicks the second twice, and
        // each of those clicks the first twice.
        {"a pair loaded twice", ring(2, 1), 2, {2 * 5, 2 * 2}},
    };
    int n = 0;
    for (const LoopCase &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string config = "c" + std::to_string(n) + ".xml";
        const std::string form = "f" + std::to_string(n) + ".xml";
        ++n;
        write(config, xml("<file name=\"" + form + "\"/>"));
        write(form, xml(row.forms));
        Formloom loader(config.c_str());
        for (int load = 0; load < row.loads; ++load)
            ASSERT_TRUE(loader.load());
        CObject *first = loader.objectManager()->findObject(numbered("b", 0).c_str());
        ASSERT_NE(nullptr, first);
        reports().clear();
        const ZtAssertHandler previous = zt_setAssertHandler(&recordReport);
        static_cast<CButton *>(first)->click();
        zt_setAssertHandler(previous);
        EXPECT_EQ(loopReport(), reports());
        for (std::size_t i = 0; i < row.heard.size(); ++i) {
            CProbe *probe = probeOf(loader, numbered("probe", static_cast<int>(i)));
            ASSERT_NE(nullptr, probe);
            EXPECT_EQ(row.heard[i], probe->calls.size()) << i;
        }
    }
}

// ---- growth ---------------------------------------------------------------

// Work that is linear, or n log n, in its input grows about fourfold
// when the input does; quadratic work grows sixteenfold. large is the work
// at four times the input of small.
void expectLinearGrowth(zt_uint64 small, zt_uint64 large)
{
    EXPECT_GT(small, 0u);
    EXPECT_LT(large, 8 * small) << "work " << small << " at n, " << large << " at 4n";
}

struct GrowthCase {
    const char *what;
    ZtWorkKind kind;
    std::string (*forms)(int n);
    // Looks at the loaded description of n.
    void (*check)(Formloom &loader, int n);
};

std::string chain(int n)
{
    std::string text = widget(numbered("w", 0), "CPanel", "");
    for (int i = 1; i < n; ++i)
        text += widget(numbered("w", i), "CPanel", numbered("w", i - 1));
    return text;
}

void checkChain(Formloom &loader, int n)
{
    int depth = 0;
    for (CObject *o = loader.objectManager()->findObject(numbered("w", n - 1).c_str()); o->parent() != NULL;
         o = o->parent())
        ++depth;
    EXPECT_EQ(n - 1, depth);
}

// Children named before their parent, so the loader releases them first.
std::string siblings(int n)
{
    std::string text = widget("parent", "CPanel", "");
    for (int i = 0; i < n; ++i)
        text += widget(numbered("child", i), "CPanel", "parent");
    return text;
}

void checkSiblings(Formloom &loader, int n)
{
    const std::vector<CObject *> children = loader.objectManager()->findObject("parent")->children();
    ASSERT_EQ(static_cast<std::size_t>(n), children.size());
    EXPECT_EQ(loader.objectManager()->findObject(numbered("child", n - 1).c_str()), children.back());
}

// Buttons, decorations and panels named before the control: released
// first, each leaving it.
std::string tabPages(int n)
{
    std::string text = widget("form", "CPanel", "");
    for (int i = 0; i < n; ++i) {
        text += widget(numbered("b", i), "CButton", "form");
        text += widget(numbered("p", i), "CPanel", "form");
        text += widget(numbered("d", i), "CLabel", "form");
    }
    std::string entries;
    for (int i = 0; i < n; ++i) {
        entries += "<page button=\"" + numbered("b", i) + "\" panel=\"" + numbered("p", i) + "\"" +
                   (i == n / 2 ? " active=\"1\"" : "") + "/>";
        entries += "<deco panel=\"" + numbered("p", i) + "\" widget=\"" + numbered("d", i) + "\"/>";
    }
    return text + widget("tabs", "CTabControl", "form", entries);
}

void checkTabPages(Formloom &loader, int n)
{
    CObject *object = loader.objectManager()->findObject("tabs");
    ASSERT_TRUE(object != NULL && object->inherits("CTabControl"));
    CTabControl *tabs = static_cast<CTabControl *>(object);
    EXPECT_EQ(n, tabs->pageCount());
    EXPECT_EQ(n / 2, tabs->currentPage());
    EXPECT_TRUE(tabs->decorations(n / 2).front()->isVisible());
    EXPECT_FALSE(tabs->decorations(0).front()->isVisible());
}

std::string buttonGroup(int n)
{
    std::string text = widget("form", "CPanel", "");
    std::string entries;
    for (int i = 0; i < n; ++i) {
        text += widget(numbered("b", i), "CButton", "form");
        entries += "<button name=\"" + numbered("b", i) + "\"/>";
    }
    return text + widget("group", "CButtonGroup", "form", entries);
}

void checkButtonGroup(Formloom &loader, int n)
{
    CObject *object = loader.objectManager()->findObject("group");
    ASSERT_TRUE(object != NULL && object->inherits("CButtonGroup"));
    EXPECT_EQ(n, static_cast<CButtonGroup *>(object)->buttonCount());
}

class LargeDescriptionTest : public LoaderTest
{
protected:
    // The work of kind to load forms(n) and release it.
    zt_uint64 loadAndRelease(const GrowthCase &row, int n)
    {
        const std::string config = "c" + std::to_string(n) + ".xml";
        const std::string form = "f" + std::to_string(n) + ".xml";
        write(config, xml("<file name=\"" + form + "\"/>"));
        write(form, xml(row.forms(n)));
        const zt_uint64 before = zt_workCount(row.kind);
        {
            Formloom loader(config.c_str());
            EXPECT_TRUE(loader.load());
            row.check(loader, n);
        }
        return zt_workCount(row.kind) - before;
    }
};

TEST_F(LargeDescriptionTest, LoadingAndReleasingGrowLinearly)
{
    const GrowthCase rows[] = {
        {"a chain of parents", ZT_WORK_ANCESTOR_STEPS, chain, checkChain},
        {"siblings", ZT_WORK_CHILD_LIST_STEPS, siblings, checkSiblings},
        {"tab pages with decorations", ZT_WORK_CONTAINER_STEPS, tabPages, checkTabPages},
        {"a button group", ZT_WORK_CONTAINER_STEPS, buttonGroup, checkButtonGroup},
    };
    for (const GrowthCase &row : rows) {
        SCOPED_TRACE(row.what);
        expectLinearGrowth(loadAndRelease(row, 1000), loadAndRelease(row, 4000));
    }
}

} // namespace
