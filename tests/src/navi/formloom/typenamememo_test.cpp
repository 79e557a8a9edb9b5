#include "src/navi/formloom/typenamememo.h"

#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/resmanage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

struct TypeCase {
    const char *name;
    zt_int32 plain;    // the variant's id, -1 when it does not know the name
    zt_int32 resource; // the resource manager's, asked only then
};

// Names the variant knows, names only the resource manager knows, names
// neither knows (one longer than the memo keeps, one a prefix of a known
// one), more distinct names than the memo holds, each asked again and in
// another order: the memo always answers as the two lookups do.
TEST(TypeNameMemo, AnswersAsTheLookupsDoForEveryNameInAnyOrder)
{
    const TypeCase cases[] = {
        {"int", CZTVariant::Int32, -1},
        {"string", CZTVariant::String, -1},
        {"zt_uint16", CZTVariant::UInt16, -1},
        {"bool", CZTVariant::Bool, -1},
        {"color", -1, CResManage::Color},
        {"rect", -1, CResManage::Rect},
        {"font", -1, CResManage::Font},
        {"image", -1, CResManage::Image},
        {"colour", -1, CResManage::Unknown},
        {"in", -1, CResManage::Unknown},
        {"a_type_name_of_thirty_bytes__", -1, CResManage::Unknown},
        {"", -1, CResManage::Unknown},
    };
    std::vector<std::size_t> order;
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
            order.push_back(pass == 1 ? sizeof cases / sizeof cases[0] - 1 - i : i);
    }
    CTypeNameMemo memo;
    for (std::size_t i : order) {
        const TypeCase &c = cases[i];
        // A copy: the memo must not keep the caller's text.
        std::string name = c.name;
        zt_int32 plain = 99;
        zt_int32 resource = 99;
        memo.idsOf(name.c_str(), plain, resource);
        EXPECT_EQ(c.plain, plain) << c.name;
        EXPECT_EQ(c.resource, resource) << c.name;
        name.assign(name.size(), 'x');
        zt_int32 lookedPlain = 99;
        zt_int32 lookedResource = 99;
        CTypeNameMemo::lookUp(c.name, lookedPlain, lookedResource);
        EXPECT_EQ(plain, lookedPlain) << c.name;
        EXPECT_EQ(resource, lookedResource) << c.name;
    }
}

} // namespace
