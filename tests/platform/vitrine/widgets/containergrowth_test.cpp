// Containers with many members: tab controls and button groups filled and
// emptied as a loader fills and releases them, their work counted through
// Basalt's work counters (never timed), and their answers held against a
// plain model of what their headers promise.
#include "platform/basalt/workcount.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/tabcontrol.h"

#include "tests/platform/vitrine/widgets/signalprobe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

zt_uint64 containerWork(const std::function<void()> &run)
{
    const zt_uint64 before = zt_workCount(ZT_WORK_CONTAINER_STEPS);
    run();
    return zt_workCount(ZT_WORK_CONTAINER_STEPS) - before;
}

// Work that is linear, or n log n, in its input grows about fourfold
// when the input does; quadratic work grows sixteenfold. large is the work
// at four times the input of small.
void expectLinearGrowth(zt_uint64 small, zt_uint64 large)
{
    EXPECT_GT(small, 0u);
    EXPECT_LT(large, 8 * small) << "work " << small << " at n, " << large << " at 4n";
}

template <typename T>
std::vector<std::unique_ptr<T>> makeWidgets(int n, CWidget *parent)
{
    std::vector<std::unique_ptr<T>> widgets;
    for (int i = 0; i < n; ++i)
        widgets.push_back(std::make_unique<T>(parent));
    return widgets;
}

// ---- growth ---------------------------------------------------------------

// n pages, the middle one made active, each with a decoration of its own
// and one decoration on every page; then released as the loader releases
// its objects, in name order: buttons, decorations, panels.
zt_uint64 tabControlWork(int n)
{
    CPanel form;
    CTabControl tabs(&form);
    auto buttons = makeWidgets<CButton>(n, &tabs);
    auto panels = makeWidgets<CPanel>(n, &tabs);
    auto decorations = makeWidgets<CLabel>(n, &form);
    auto everywhere = std::make_unique<CLabel>(&form);
    CSignalProbe probe;
    EXPECT_TRUE(CObject::connect(&tabs, "0currentChanged(int)", &probe, "1onIndex(int)"));
    const int middle = n / 2;

    const zt_uint64 work = containerWork([&] {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(tabs.addPage(buttons[i].get(), panels[i].get()));
        ASSERT_TRUE(tabs.setActivePage(panels[middle].get()));
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(tabs.addDecoration(panels[i].get(), decorations[i].get()));
            ASSERT_TRUE(tabs.addDecoration(panels[i].get(), everywhere.get()));
        }
        EXPECT_EQ(n, tabs.pageCount());
        EXPECT_EQ(middle, tabs.currentPage());
        for (int i : {0, middle - 1, middle, middle + 1, n - 1}) {
            EXPECT_EQ(i == middle, panels[i]->isVisible()) << i;
            EXPECT_EQ(i == middle, decorations[i]->isVisible()) << i;
            EXPECT_EQ(i == middle, buttons[i]->isChecked()) << i;
        }
        EXPECT_TRUE(everywhere->isVisible());

        for (auto &button : buttons)
            button.reset();
        EXPECT_EQ(n, tabs.pageCount());
        EXPECT_EQ(nullptr, tabs.pageButton(middle));
        for (auto &decoration : decorations)
            decoration.reset();
        EXPECT_EQ(std::vector<CWidget *>{everywhere.get()}, tabs.decorations(middle));
        everywhere.reset();
        EXPECT_TRUE(tabs.decorations(middle).empty());

        for (int i = 0; i < n; ++i) {
            panels[i].reset();
            if (i == middle - 1) {
                // The pages before the active one went: its index moved.
                EXPECT_EQ(0, tabs.currentPage());
                EXPECT_EQ(panels[middle].get(), tabs.activePage());
            }
        }
        EXPECT_EQ(0, tabs.pageCount());
        EXPECT_EQ(-1, tabs.currentPage());
    });
    // The first page, the middle one; then every page after the middle,
    // made active at index 0 when the one before it went.
    std::vector<int> changes{0, middle};
    changes.insert(changes.end(), static_cast<std::size_t>(n - middle - 1), 0);
    EXPECT_EQ(changes, probe.indexes);
    return work;
}

TEST(ContainerGrowth, FillingAndReleasingATabControlIsLinear)
{
    expectLinearGrowth(tabControlWork(1000), tabControlWork(4000));
}

// n buttons, the middle one clicked; then released front first.
zt_uint64 buttonGroupWork(int n)
{
    CPanel form;
    CButtonGroup group(&form);
    auto buttons = makeWidgets<CButton>(n, &form);
    const int middle = n / 2;
    return containerWork([&] {
        for (auto &button : buttons)
            ASSERT_TRUE(group.addButton(button.get()));
        EXPECT_EQ(n, group.buttonCount());
        buttons[middle]->click();
        EXPECT_EQ(middle, group.checkedIndex());
        for (int i = 0; i < n; ++i) {
            if (i == middle) {
                EXPECT_EQ(0, group.checkedIndex());
                EXPECT_EQ(buttons[middle].get(), group.buttons().front());
            }
            buttons[i].reset();
        }
        EXPECT_EQ(0, group.buttonCount());
        EXPECT_EQ(-1, group.checkedIndex());
    });
}

TEST(ContainerGrowth, FillingAndReleasingAButtonGroupIsLinear)
{
    expectLinearGrowth(buttonGroupWork(1000), buttonGroupWork(4000));
}

// ---- against a model ------------------------------------------------------

// A tab control as its header tells it: pages in the order added, one
// active (the first added, until another is chosen); a destroyed panel
// takes its page along (an earlier page moves the active index down; the
// active page going makes the next one active, or the one before it when
// it was the last); a destroyed button or decoration leaves its page.
struct TabModel {
    struct Page {
        CObject *button;
        CObject *panel;
        std::vector<CObject *> decorations;
    };
    std::vector<Page> pages;
    int current = -1;

    int pageOf(CObject *panel) const
    {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].panel == panel)
                return static_cast<int>(i);
        return -1;
    }
    bool used(CObject *object) const
    {
        for (const Page &page : pages)
            if (page.button == object || page.panel == object)
                return true;
        return false;
    }
    bool addPage(CObject *button, CObject *panel)
    {
        if (button == panel || used(button) || used(panel))
            return false;
        pages.push_back(Page{button, panel, {}});
        if (current < 0)
            current = 0;
        return true;
    }
    bool addDecoration(CObject *panel, CObject *widget)
    {
        const int page = pageOf(panel);
        if (page < 0)
            return false;
        std::vector<CObject *> &list = pages[static_cast<std::size_t>(page)].decorations;
        if (std::find(list.begin(), list.end(), widget) != list.end())
            return false;
        list.push_back(widget);
        return true;
    }
    void activate(int index)
    {
        if (index >= 0 && index < static_cast<int>(pages.size()))
            current = index;
    }
    void buttonClicked(CObject *button)
    {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].button == button)
                current = static_cast<int>(i);
    }
    void gone(CObject *object)
    {
        for (Page &page : pages) {
            if (page.button == object)
                page.button = nullptr;
            page.decorations.erase(std::remove(page.decorations.begin(), page.decorations.end(), object),
                                   page.decorations.end());
        }
        const int page = pageOf(object);
        if (page < 0)
            return;
        pages.erase(pages.begin() + page);
        if (page < current)
            --current;
        else if (page == current)
            current = std::min(current, static_cast<int>(pages.size()) - 1);
    }
    bool decoratesCurrent(CObject *widget) const
    {
        if (current < 0)
            return false;
        const std::vector<CObject *> &list = pages[static_cast<std::size_t>(current)].decorations;
        return std::find(list.begin(), list.end(), widget) != list.end();
    }
};

// Buttons and panels are the page candidates (a button may serve as a
// panel, never as both); labels are the decorations.
struct TabPools {
    std::vector<std::unique_ptr<CButton>> buttons;
    std::vector<std::unique_ptr<CPanel>> panels;
    std::vector<std::unique_ptr<CLabel>> labels;

    CObject *panelCandidate(int k)
    {
        return k < static_cast<int>(panels.size()) ? static_cast<CObject *>(panels[k].get())
                                                   : buttons[k - panels.size()].get();
    }
};

TEST(ContainerModel, TabControlFollowsItsModel)
{
    CPanel form;
    CTabControl tabs(&form);
    TabPools pools;
    pools.buttons = makeWidgets<CButton>(10, &tabs);
    pools.panels = makeWidgets<CPanel>(10, &tabs);
    pools.labels = makeWidgets<CLabel>(6, &form);
    TabModel model;

    std::mt19937 random(22);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 4000; ++step) {
        const int choice = pick(100);
        std::string what;
        if (choice < 25) {
            CObject *button = pools.buttons[pick(10)].get();
            CObject *panel = pools.panelCandidate(pick(20));
            what = "addPage";
            EXPECT_EQ(model.addPage(button, panel), tabs.addPage(button, panel)) << step;
        } else if (choice < 40) {
            CObject *panel = pools.panelCandidate(pick(20));
            CObject *label = pools.labels[pick(6)].get();
            what = "addDecoration";
            EXPECT_EQ(model.addDecoration(panel, label), tabs.addDecoration(panel, label)) << step;
        } else if (choice < 50) {
            CObject *panel = pools.panelCandidate(pick(20));
            what = "setActivePage";
            const int page = model.pageOf(panel);
            model.activate(page);
            EXPECT_EQ(page >= 0, tabs.setActivePage(panel)) << step;
        } else if (choice < 58) {
            const int index = pick(14) - 2;
            what = "setCurrentPage";
            model.activate(index);
            tabs.setCurrentPage(index);
        } else if (choice < 64) {
            what = "nextPage";
            if (!model.pages.empty())
                model.activate((model.current + 1) % static_cast<int>(model.pages.size()));
            tabs.nextPage();
        } else if (choice < 70) {
            what = "previousPage";
            const int count = static_cast<int>(model.pages.size());
            if (count > 0)
                model.activate((model.current + count - 1) % count);
            tabs.previousPage();
        } else if (choice < 80) {
            CButton *button = pools.buttons[pick(10)].get();
            what = "click";
            model.buttonClicked(button);
            button->click();
        } else {
            // Destroyed and made again: a new object in its place.
            const int kind = pick(3);
            const int k = pick(kind == 2 ? 6 : 10);
            what = "destroy";
            if (kind == 0) {
                model.gone(pools.buttons[k].get());
                pools.buttons[k] = std::make_unique<CButton>(&tabs);
            } else if (kind == 1) {
                model.gone(pools.panels[k].get());
                pools.panels[k] = std::make_unique<CPanel>(&tabs);
            } else {
                model.gone(pools.labels[k].get());
                pools.labels[k] = std::make_unique<CLabel>(&form);
            }
        }

        SCOPED_TRACE("step " + std::to_string(step) + ", " + what);
        ASSERT_EQ(static_cast<int>(model.pages.size()), tabs.pageCount());
        ASSERT_EQ(model.current, tabs.currentPage());
        for (int i = 0; i < tabs.pageCount(); ++i) {
            const TabModel::Page &page = model.pages[static_cast<std::size_t>(i)];
            ASSERT_EQ(page.panel, tabs.pagePanel(i)) << i;
            ASSERT_EQ(page.button, tabs.pageButton(i)) << i;
            std::vector<CObject *> decorations;
            for (CWidget *w : tabs.decorations(i))
                decorations.push_back(w);
            ASSERT_EQ(page.decorations, decorations) << i;
            // The active page's panel and decorations show and its button
            // is checked; the others' are hidden and unchecked.
            ASSERT_EQ(i == model.current, tabs.pagePanel(i)->isVisible()) << i;
            if (page.button != nullptr) {
                ASSERT_EQ(i == model.current, tabs.pageButton(i)->isChecked()) << i;
            }
            for (CWidget *w : tabs.decorations(i))
                ASSERT_EQ(model.decoratesCurrent(w), w->isVisible()) << i;
        }
    }
}

// A button group as its header tells it: buttons in the order added, at
// most one checked, which stays checked until another is checked or
// checkedIndex is set to -1; a destroyed button leaves the group.
struct GroupModel {
    std::vector<CButton *> members;
    CButton *checked = nullptr;
    std::vector<int> checkedChanges;
    std::vector<int> clicks;

    int indexOf(const CButton *button) const
    {
        const auto at = std::find(members.begin(), members.end(), button);
        return at == members.end() ? -1 : static_cast<int>(at - members.begin());
    }
    void check(CButton *button)
    {
        if (button == checked)
            return;
        checked = button;
        checkedChanges.push_back(indexOf(button));
    }
};

TEST(ContainerModel, ButtonGroupFollowsItsModel)
{
    CPanel form;
    CButtonGroup group(&form);
    CSignalProbe checkedProbe;
    CSignalProbe clickProbe;
    ASSERT_TRUE(CObject::connect(&group, "0checkedChanged(int)", &checkedProbe, "1onIndex(int)"));
    ASSERT_TRUE(CObject::connect(&group, "0buttonClicked(int)", &clickProbe, "1onIndex(int)"));
    auto buttons = makeWidgets<CButton>(10, &form);
    // The state of buttons outside the group: their own.
    std::vector<bool> outsideChecked(10, false);
    GroupModel model;

    std::mt19937 random(22);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 4000; ++step) {
        const int k = pick(10);
        CButton *button = buttons[k].get();
        const bool member = model.indexOf(button) >= 0;
        const int choice = pick(100);
        std::string what;
        if (choice < 25) {
            what = "addButton";
            EXPECT_EQ(!member, group.addButton(button)) << step;
            if (!member) {
                model.members.push_back(button);
                if (model.checked != nullptr)
                    outsideChecked[k] = false;
                else if (outsideChecked[k])
                    model.checked = button;
            }
        } else if (choice < 45) {
            what = "click";
            button->click();
            if (member) {
                model.check(button);
                model.clicks.push_back(model.indexOf(button));
            }
        } else if (choice < 65) {
            const bool value = pick(2) == 1;
            what = value ? "setChecked(true)" : "setChecked(false)";
            button->setChecked(value);
            if (!member)
                outsideChecked[k] = value;
            else if (value)
                model.check(button);
        } else if (choice < 80) {
            const int index = pick(14) - 2;
            what = "setCheckedIndex(" + std::to_string(index) + ")";
            group.setCheckedIndex(index);
            if (index == -1 && model.checked != nullptr) {
                model.checked = nullptr;
                model.checkedChanges.push_back(-1);
            } else if (index >= 0 && index < static_cast<int>(model.members.size())) {
                model.check(model.members[static_cast<std::size_t>(index)]);
            }
        } else {
            what = "destroy";
            if (member) {
                model.members.erase(model.members.begin() + model.indexOf(button));
                if (model.checked == button)
                    model.checked = nullptr;
            }
            buttons[k] = std::make_unique<CButton>(&form);
            outsideChecked[k] = false;
        }

        SCOPED_TRACE("step " + std::to_string(step) + ", " + what);
        ASSERT_EQ(model.members, group.buttons());
        ASSERT_EQ(static_cast<int>(model.members.size()), group.buttonCount());
        ASSERT_EQ(model.checked, group.checkedButton());
        ASSERT_EQ(model.indexOf(model.checked), group.checkedIndex());
        for (int i = 0; i < 10; ++i) {
            const bool inGroup = model.indexOf(buttons[i].get()) >= 0;
            const bool expected = inGroup ? buttons[i].get() == model.checked : outsideChecked[i];
            ASSERT_EQ(expected, buttons[i]->isChecked()) << i;
        }
        ASSERT_EQ(model.checkedChanges, checkedProbe.indexes);
        ASSERT_EQ(model.clicks, clickProbe.indexes);
    }
}

} // namespace
