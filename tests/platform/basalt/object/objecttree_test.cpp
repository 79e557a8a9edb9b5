// Parents and children of many objects: what setParent refuses and the
// order of children, held against a plain model of the tree, and how the
// work of parent changes and of releasing children grows, counted through
// Basalt's work counters (never timed).
#include "platform/basalt/object.h"
#include "platform/basalt/workcount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

ZT_USE_NAMESPACE

namespace {

zt_uint64 workOf(ZtWorkKind kind, const std::function<void()> &run)
{
    const zt_uint64 before = zt_workCount(kind);
    run();
    return zt_workCount(kind) - before;
}

// Work that is linear, or n log n, in its input grows about fourfold
// when the input does; quadratic work grows sixteenfold. large is the work
// at four times the input of small.
void expectLinearGrowth(zt_uint64 small, zt_uint64 large)
{
    EXPECT_GT(small, 0u);
    EXPECT_LT(large, 8 * small) << "work " << small << " at n, " << large << " at 4n";
}

typedef std::vector<std::unique_ptr<CObject>> Objects;

Objects makeObjects(int n)
{
    Objects objects;
    for (int i = 0; i < n; ++i)
        objects.push_back(std::make_unique<CObject>());
    return objects;
}

// Each object the parent of the next, given after the object is made, as
// a description's entries give them.
void makeChain(Objects &chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i)
        chain[i]->setParent(chain[i - 1].get());
}

int depthOf(const CObject *object)
{
    int depth = 0;
    for (const CObject *p = object->parent(); p != nullptr; p = p->parent())
        ++depth;
    return depth;
}

// ---- cycles and order, against a model ------------------------------------

// The tree as the text tells it: setParent refuses the object itself and
// its descendants; a child joins the end of its parent's children and
// leaves without changing the others' order; destroying an object
// detaches its children.
struct TreeModel {
    std::map<const CObject *, const CObject *> parentOf;
    std::map<const CObject *, std::vector<const CObject *>> childrenOf;

    bool wouldCycle(const CObject *object, const CObject *parent) const
    {
        for (const CObject *p = parent; p != nullptr; p = parentOf.at(p))
            if (p == object)
                return true;
        return false;
    }
    void detach(const CObject *object)
    {
        const CObject *parent = parentOf[object];
        if (parent != nullptr) {
            std::vector<const CObject *> &siblings = childrenOf[parent];
            siblings.erase(std::find(siblings.begin(), siblings.end(), object));
        }
        parentOf[object] = nullptr;
    }
    void setParent(const CObject *object, const CObject *parent)
    {
        if (parent == parentOf[object] || wouldCycle(object, parent))
            return;
        detach(object);
        if (parent != nullptr) {
            parentOf[object] = parent;
            childrenOf[parent].push_back(object);
        }
    }
    void destroy(const CObject *object)
    {
        detach(object);
        for (const CObject *child : childrenOf[object])
            parentOf[child] = nullptr;
        childrenOf.erase(object);
        parentOf.erase(object);
    }
};

TEST(ObjectTree, ParentChangesAndDestructionFollowThePlainTree)
{
    const int count = 48;
    Objects objects = makeObjects(count);
    TreeModel model;
    for (const auto &o : objects)
        model.parentOf[o.get()] = nullptr;

    std::mt19937 random(22);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 6000; ++step) {
        CObject *object = objects[pick(count)].get();
        const int choice = pick(100);
        if (choice < 2) {
            // Destroyed and made again: a new object in its place.
            const auto at = std::find_if(objects.begin(), objects.end(),
                                         [object](const std::unique_ptr<CObject> &o) { return o.get() == object; });
            model.destroy(object);
            at->reset();
            *at = std::make_unique<CObject>();
            model.parentOf[at->get()] = nullptr;
        } else {
            // Mostly deep parents, so that cycles are often tried.
            CObject *parent = choice < 10 ? nullptr : objects[pick(count)].get();
            model.setParent(object, parent);
            object->setParent(parent);
        }
        for (const auto &o : objects) {
            ASSERT_EQ(model.parentOf[o.get()], o->parent()) << "step " << step;
            const std::vector<CObject *> children = o->children();
            const std::vector<const CObject *> &expected = model.childrenOf[o.get()];
            ASSERT_EQ(expected, std::vector<const CObject *>(children.begin(), children.end())) << "step " << step;
        }
    }
}

struct CycleCase {
    const char *what;
    int object; // positions in a chain of 1000
    int parent;
    bool taken;
};

TEST(ObjectTree, ADeepChainRefusesEveryCycle)
{
    const CycleCase rows[] = {
        {"the top under the bottom", 0, 999, false},
        {"the top under itself", 0, 0, false},
        {"a middle object under a deeper one", 400, 401, false},
        {"a middle object under the bottom", 400, 999, false},
        {"the bottom under the top", 999, 0, true},
        {"a middle object under a shallower one", 600, 100, true},
    };
    for (const CycleCase &row : rows) {
        SCOPED_TRACE(row.what);
        Objects chain = makeObjects(1000);
        makeChain(chain);
        CObject *before = chain[row.object]->parent();
        chain[row.object]->setParent(chain[row.parent].get());
        EXPECT_EQ(row.taken ? chain[row.parent].get() : before, chain[row.object]->parent());
    }
}

TEST(ObjectTree, AChainSplitByADestroyedObjectTakesFormerAncestors)
{
    Objects chain = makeObjects(300);
    makeChain(chain);
    chain[100].reset();
    EXPECT_EQ(nullptr, chain[101]->parent());
    // Objects below the gap are no descendants of those above it any more.
    chain[0]->setParent(chain[299].get());
    EXPECT_EQ(chain[299].get(), chain[0]->parent());
    // Now the old top lies below the old bottom: the other way is a cycle.
    chain[299]->setParent(chain[50].get());
    EXPECT_EQ(chain[298].get(), chain[299]->parent());
    EXPECT_EQ(99 + 199, depthOf(chain[99].get()));
}

// ---- growth ---------------------------------------------------------------

zt_uint64 chainWork(int n)
{
    Objects chain = makeObjects(n);
    const zt_uint64 work = workOf(ZT_WORK_ANCESTOR_STEPS, [&chain, n] {
        makeChain(chain);
        // And the cycles at both ends are still refused.
        chain.front()->setParent(chain.back().get());
        chain[n / 2]->setParent(chain.back().get());
    });
    EXPECT_EQ(n - 1, depthOf(chain.back().get()));
    EXPECT_EQ(nullptr, chain.front()->parent());
    return work;
}

TEST(ObjectTreeGrowth, BuildingAChainIsLinear)
{
    expectLinearGrowth(chainWork(2000), chainWork(8000));
}

// A branch (itself a chain) moved again and again between the bottom of a
// deep chain and a top-level object: every move to the bottom asks about
// a long line of ancestors and a large branch at once.
zt_uint64 movingBranchWork(int n)
{
    Objects trunk = makeObjects(n);
    Objects branch = makeObjects(n);
    CObject elsewhere;
    makeChain(trunk);
    makeChain(branch);
    return workOf(ZT_WORK_ANCESTOR_STEPS, [&] {
        for (int i = 0; i < n; ++i) {
            branch.front()->setParent(trunk.back().get());
            if (i == n / 2) {
                // Under the trunk, the branch cannot take its top.
                trunk.front()->setParent(branch.back().get());
                EXPECT_EQ(nullptr, trunk.front()->parent());
                EXPECT_EQ(2 * n - 1, depthOf(branch.back().get()));
            }
            branch.front()->setParent(&elsewhere);
        }
        trunk.front()->setParent(branch.back().get());
        EXPECT_EQ(branch.back().get(), trunk.front()->parent());
        trunk.front()->setParent(nullptr);
    });
}

TEST(ObjectTreeGrowth, MovingABranchBetweenDeepAndShallowParentsIsLinear)
{
    expectLinearGrowth(movingBranchWork(1000), movingBranchWork(4000));
}

struct ReleaseOrder {
    const char *what;
    // The positions of the children, in the order they are destroyed.
    std::vector<int> (*order)(int n);
};

std::vector<int> frontFirst(int n)
{
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        order.push_back(i);
    return order;
}

std::vector<int> backFirst(int n)
{
    std::vector<int> order = frontFirst(n);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<int> evenThenOdd(int n)
{
    std::vector<int> order;
    for (int start : {0, 1})
        for (int i = start; i < n; i += 2)
            order.push_back(i);
    return order;
}

const ReleaseOrder releaseOrders[] = {
    {"front first", frontFirst},
    {"back first", backFirst},
    {"every other, then the rest", evenThenOdd},
};

// Made under one parent, then destroyed in the given order; halfway, the
// children left are still in the order they joined.
zt_uint64 siblingsWork(int n, const ReleaseOrder &release)
{
    CObject parent;
    Objects children = makeObjects(n);
    for (const auto &child : children)
        child->setParent(&parent);
    const std::vector<int> order = release.order(n);
    return workOf(ZT_WORK_CHILD_LIST_STEPS, [&] {
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k == order.size() / 2) {
                std::vector<CObject *> expected;
                for (const auto &child : children)
                    if (child)
                        expected.push_back(child.get());
                EXPECT_EQ(expected, parent.children());
            }
            children[order[k]].reset();
        }
        EXPECT_TRUE(parent.children().empty());
    });
}

TEST(ObjectTreeGrowth, ReleasingManySiblingsIsLinear)
{
    for (const ReleaseOrder &release : releaseOrders) {
        SCOPED_TRACE(release.what);
        expectLinearGrowth(siblingsWork(5000, release), siblingsWork(20000, release));
    }
}

} // namespace
