// The checker's reading mode: an XML file read on past the entries the
// loader stops at, which are left out with the entries under them, while a
// load without it stops where it always has.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

// What became of each name: "-" for no object, else "made", with "<parent"
// when it has one and "+note" when its note was set.
std::string fates(Formloom &loader, const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &name : names) {
        CObject *object = loader.objectManager()->findObject(name.c_str());
        out += name + ":";
        if (object == NULL) {
            out += "- ";
            continue;
        }
        out += "made";
        const CObject *parent = object->parent();
        for (const std::string &other : names) {
            if (parent != NULL && loader.objectManager()->findObject(other.c_str()) == parent)
                out += "<" + other;
        }
        if (object->inherits("CProbe") && !static_cast<CProbe *>(object)->note().empty())
            out += "+note";
        out += " ";
    }
    return out;
}

std::string noted(const std::string &name, const std::string &attributes)
{
    return "<widget name=\"" + name + "\" class=\"CProbe\"" + attributes +
           "><property class=\"string\" name=\"note\">n</property></widget>";
}

struct StopRow {
    const char *what;
    // The form file's entries (in the flash file when flash is set).
    std::string entries;
    bool flash;
    std::vector<std::string> names;
    // What the load made, read past its stops and as the loader reads.
    std::string readPast;
    std::string stopped;
};

const StopRow kRows[] = {
    {"an unknown class",
     "<widget name=\"u\" class=\"CNoSuchClass\"/>" + noted("w", ""),
     false,
     {"u", "w"},
     "u:- w:made+note ",
     "u:- w:- "},
    // The object is made before its parent is looked up; its body is not read.
    {"a parent not defined before",
     noted("a", " parent=\"nobody\"") + noted("late", ""),
     false,
     {"a", "late"},
     "a:made late:made+note ",
     "a:made late:- "},
    // Under an entry that made nothing, and under one whose parent was not
    // found (whose object there is): left out alike, bodies unread.
    {"entries under an entry left out",
     "<widget name=\"u\" class=\"CNoSuchClass\"/>" + noted("c", " parent=\"u\"") + noted("g", " parent=\"c\"") +
         noted("a", " parent=\"nobody\"") + noted("b", " parent=\"a\"") + noted("w", ""),
     false,
     {"u", "c", "g", "a", "b", "w"},
     "u:- c:made g:made a:made b:made w:made+note ",
     "u:- c:- g:- a:- b:- w:- "},
    {"a name left out and then defined",
     "<widget name=\"u\" class=\"CNoSuchClass\"/><widget name=\"u\" class=\"CProbe\"/>" + noted("c", " parent=\"u\""),
     false,
     {"u", "c"},
     "u:made c:made<u+note ",
     "u:- c:- "},
    {"an unknown class in a flash file",
     "<widget name=\"u\" class=\"CNoSuchClass\"/>" + noted("p", ""),
     true,
     {"u", "p"},
     "u:- p:made+note ",
     "u:- p:- "},
};

TEST_F(LoaderTest, ReadPastItsStopsAFileLeavesTheirEntriesOutAndStillFails)
{
    for (const StopRow &row : kRows) {
        for (const bool readPast : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (readPast ? ", read past the stops" : ", as the loader reads"));
            write("c.xml", xml(row.flash ? "<flash name=\"f.xml\"/><file name=\"after.xml\"/>"
                                         : "<file name=\"f.xml\"/><file name=\"after.xml\"/>"));
            write("f.xml", xml(row.entries));
            write("after.xml", xml("<widget name=\"next\" class=\"CProbe\"/>"));
            Formloom loader("c.xml");
            loader.setReadsPastStops(readPast);
            EXPECT_FALSE(loader.load());
            EXPECT_EQ(readPast ? row.readPast : row.stopped, fates(loader, row.names));
            // The files after the one that failed are read either way.
            EXPECT_NE(nullptr, loader.objectManager()->findObject("next"));
        }
    }
}

// What is left out is of one load: read again, the file is read afresh.
TEST_F(LoaderTest, WhatIsLeftOutIsForgottenByTheNextLoad)
{
    write("c.xml", xml("<file name=\"f.xml\"/>"));
    write("f.xml", xml("<widget name=\"a\" class=\"CProbe\" parent=\"nobody\"/>" + noted("b", " parent=\"a\"")));
    Formloom loader("c.xml");
    loader.setReadsPastStops(true);
    EXPECT_FALSE(loader.load());
    EXPECT_EQ("a:made b:made ", fates(loader, {"a", "b"}));
    write("f.xml", xml(noted("b", " parent=\"a\"")));
    EXPECT_TRUE(loader.load());
    EXPECT_EQ("a:made b:made<a+note ", fates(loader, {"a", "b"}));
}

} // namespace
