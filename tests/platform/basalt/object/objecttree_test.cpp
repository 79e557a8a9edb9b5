// Parents and children of many objects: what setParent refuses and the
// order of children, held against a plain model of the tree, and how the
// work of releasing children grows, counted through Basalt's work counters
// (never timed).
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

// ---- growth ---------------------------------------------------------------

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
