/*
 * Makes up XML descriptions from a seed. One small random generator drives the choices, and a list
 * of the objects made so far, with their classes, lets later entries refer back to earlier ones as
 * parents, contents or connection ends. Each step adds a new widget, enters an earlier container
 * again or writes a connection; the first half of the steps goes into one form text and the rest
 * into the other. The names run o0, o1, o2 and so on over both, so the second text may refer to
 * objects of the first.
 */
#include "tests/tools/hmiconvert/generateddescription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace convtest {

// forms.xml stands before more.xml because entries of the second may name objects that the first
// one makes.
const char kGeneratedConfig[] = "<hmi>\n"
                                "  <imagepacket name=\"img.pak\"/>\n"
                                "  <flash name=\"intro.xml\"/>\n"
                                "  <file name=\"forms.xml\"/>\n"
                                "  <file name=\"more.xml\"/>\n"
                                "</hmi>\n";

const char kGeneratedFlash[] = "<hmi>\n"
                               "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                               "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                               "    <property class=\"string\" name=\"images\">flash\\1.png</property>\n"
                               "    <property class=\"zt_uint16\" name=\"switchtime\">20</property>\n"
                               "    <property class=\"zt_uint16\" name=\"screenWidth\">800</property>\n"
                               "  </widget>\n"
                               "</hmi>\n";

namespace {

// Its own generator, so that a seed means the same everywhere.
class CRandom
{
public:
    // Seed 0 starts from state 1: a xorshift generator started at 0 would give 0 for ever.
    explicit CRandom(unsigned seed) : m_state(seed * 2654435761u + 1u) {}
    std::uint32_t next()
    {
        // Each of the three steps works on the result of the one before, so changing their order
        // or a shift changes the generated descriptions.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1. For n of 0 or less the answer is 0 and no number is drawn, so the sequence
    // does not move on.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint32_t>(n)) : 0; }
    // chance(20) holds for draws 0 to 19 out of 0 to 99.
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }

private:
    std::uint32_t m_state;
};

struct Made {
    std::string name;
    std::string cls;
};

// CPanel stands twice, so it is drawn 2 times in 12 and each other class once in 12.
const char *const kClasses[] = {"CPanel",     "CButton",      "CMenuButton", "CLabel",    "CImageBox", "CListBox",
                                "CScrollBar", "CButtonGroup", "CTabControl", "CMapPanel", "CMap",      "CPanel"};
// Paths as well as bare numbers, one with a leading zero, so that both ways of giving an image
// occur.
const char *const kImages[] = {"icons\\7.png", "icons\\12.png", "map\\20.png", "map\\21.png", "7", "012"};
const char *const kSignals[] = {"clicked()",           "toggled(bool)",   "pressed()",
                                "currentChanged(int)", "rowClicked(int)", "changed()"};
const char *const kChannels[] = {"update()", "show()", "hide()", "nextPage()", "showPage(int)", "zoomIn()", "click()"};

// CMap is the one class here that is not a widget: it gets no parent and is not offered as one.
bool isWidgetClass(const std::string &cls)
{
    return cls != "CMap";
}

class CGenerator
{
public:
    explicit CGenerator(unsigned seed) : m_random(seed) {}

    std::string colour()
    {
        static const char hex[] = "0123456789abcdef";
        std::string text = "#";
        const int digits = m_random.chance(20) ? 8 : 6;
        for (int i = 0; i < digits; ++i)
            text += hex[m_random.below(16)];
        return text;
    }

    std::string number(int below) { return std::to_string(m_random.below(below)); }

    std::string property(const std::string &type, const std::string &name, const std::string &value)
    {
        // The value goes in unescaped, so callers must pass text without XML's special characters.
        return "    <property class=\"" + type + "\" name=\"" + name + "\">" + value + "</property>\n";
    }

    // A property any widget takes, or now and then one it refuses.
    std::string widgetProperty()
    {
        // Draws 0 to 10 give ordinary properties. Draws 11 to 13, 3 in 14, give the odd ones: the
        // name colr, a colour of two digits and the type colour.
        switch (m_random.below(14)) {
        case 0:
            return property("int", "x", number(600));
        case 1:
            return property("int", "y", number(400));
        case 2:
            return property("int", "width", number(300));
        case 3:
            return property("int", "height", number(200));
        case 4:
            return property("string", "title", "Title " + number(1000));
        case 5:
            return property("color", m_random.chance(50) ? "background" : "textColor", colour());
        case 6:
            return property("font", "font", number(40) + (m_random.chance(50) ? ",bold" : ""));
        case 7:
            return property("rect", "rect", number(50) + "," + number(50) + "," + number(90) + "," + number(90));
        case 8:
            return property("bool", "visible", m_random.chance(80) ? "true" : "false");
        case 9:
            return property("image", "image", m_random.pick(kImages));
        case 10:
            return property("int", "borderWidth", number(4));
        case 11:
            return property("color", "colr", colour());
        case 12:
            return property("color", "borderColor", "#12");
        default:
            return property("colour", "background", colour());
        }
    }

    std::string classProperty(const std::string &cls)
    {
        // Classes without a branch of their own, such as CPanel and CLabel, end at the last line
        // and get a general widget property.
        if (cls == "CButton" || cls == "CMenuButton")
            return m_random.chance(50) ? property("bool", "checkable", "true")
                                       : property("color", "checkedBackground", colour());
        if (cls == "CListBox")
            return m_random.chance(70) ? property("string", "item", "Row " + number(100))
                                       : property("int", "rowHeight", std::to_string(16 + m_random.below(20)));
        if (cls == "CImageBox")
            return property("bool", "centered", m_random.chance(50) ? "true" : "false");
        if (cls == "CScrollBar")
            return property("int", "arrowSize", number(30));
        if (cls == "CTabControl")
            return property("int", "barHeight", std::to_string(20 + m_random.below(40)));
        if (cls == "CMap") {
            // Every case returns, so a CMap never reaches the general properties from here. Sizes
            // have a lower bound: tileSize runs from 16 to 79, columns from 1 to 3.
            switch (m_random.below(4)) {
            case 0:
                return property("image", "tile", m_random.pick(kImages));
            case 1:
                return property("int", "tileSize", std::to_string(16 + m_random.below(64)));
            case 2:
                return property("int", "columns", std::to_string(1 + m_random.below(3)));
            default:
                return property("int", "centerX", number(200));
            }
        }
        if (cls == "CButtonGroup")
            return property("int", "checkedIndex", number(3));
        return widgetProperty();
    }

    // A made object's name, one of class (any class for ""), or a name
    // nothing has now and then.
    std::string any(const std::string &cls)
    {
        // Pointers into m_made hold only while nothing is added to it, and nothing is during this
        // call.
        std::vector<const Made *> fitting;
        for (const Made &made : m_made) {
            if (cls.empty() || made.cls == cls || (cls == "widget" && isWidgetClass(made.cls)) ||
                (cls == "CButton" && made.cls == "CMenuButton"))
                fitting.push_back(&made);
        }
        // An empty list must be caught here, since below(0) gives 0 and would index into nothing.
        // Made names begin with "o", so nothing0 to nothing9 never match one.
        if (fitting.empty() || m_random.chance(8))
            return "nothing" + number(10);
        return fitting[static_cast<std::size_t>(m_random.below(static_cast<int>(fitting.size())))]->name;
    }

    std::string containers(const std::string &cls)
    {
        std::string out;
        const int count = m_random.below(3);
        for (int i = 0; i < count; ++i) {
            // Chance tests stand inside the chain: a CTabControl that misses the 70 percent for a
            // page falls to the next branch and gets a deco. Of the pages, 40 percent have
            // active="1", 30 percent of the other 60, so 18 percent, have active="true", and 42
            // percent have neither. A CMapPanel either names a map made before or makes one
            // through newName().
            if (cls == "CScrollBar")
                out += "    <content name=\"" + any(m_random.chance(80) ? "CListBox" : "") + "\"/>\n";
            else if (cls == "CButtonGroup")
                out += "    <button name=\"" + any(m_random.chance(85) ? "CButton" : "") + "\"/>\n";
            else if (cls == "CTabControl" && m_random.chance(70))
                out += "    <page button=\"" + any("CButton") + "\" panel=\"" + any("CPanel") + "\"" +
                       (m_random.chance(40)   ? " active=\"1\""
                        : m_random.chance(30) ? " active=\"true\""
                                              : "") +
                       "/>\n";
            else if (cls == "CTabControl")
                out += "    <deco panel=\"" + any("CPanel") + "\" widget=\"" + any("widget") + "\"/>\n";
            else if (cls == "CMapPanel" && m_random.chance(50))
                out += "    <map name=\"" + any("CMap") + "\" class=\"CMap\"/>\n";
            else if (cls == "CMapPanel")
                out += "    <map name=\"" + newName() + "\" class=\"CMap\"/>\n";
            else if (m_random.chance(20))
                out += "    <content name=\"" + any("") + "\"/>\n";
        }
        return out;
    }

    std::string newName()
    {
        // Shares the counter with widget(), so no two made objects have the same name.
        const std::string name = "o" + std::to_string(m_count++);
        // A map entry makes its map under this name.
        m_made.push_back(Made{name, "CMap"});
        return name;
    }

    std::string widget()
    {
        const std::string cls = m_random.pick(kClasses);
        const std::string name = "o" + std::to_string(m_count++);
        std::string attributes = " name=\"" + name + "\" class=\"" + cls + "\"";
        // Picked before this widget joins m_made, so that it can never be its own parent.
        const std::string parent = any("widget");
        // A name of nothing is not written as a parent. Only an entry left without a parent, a
        // CMap included, may get active instead.
        if (isWidgetClass(cls) && m_random.chance(75) && parent.compare(0, 7, "nothing") != 0)
            attributes += " parent=\"" + parent + "\"";
        else if (m_random.chance(40))
            attributes += std::string(" active=\"") + (m_random.chance(70) ? "1" : "True") + "\"";
        // Recorded before the contents are made, so entries in the body may refer to this widget
        // itself.
        m_made.push_back(Made{name, cls});
        std::string body;
        const int properties = m_random.below(6);
        for (int i = 0; i < properties; ++i)
            body += m_random.chance(50) ? classProperty(cls) : widgetProperty();
        // The three classes named here get 0 to 3 blocks; the others come this way one time in
        // ten.
        if (cls == "CScrollBar" || cls == "CTabControl" || cls == "CMapPanel" || m_random.chance(10)) {
            const int blocks = m_random.below(4);
            for (int i = 0; i < blocks; ++i)
                body += "    <widget>\n  " + property("color", "background", colour()) + "    </widget>\n";
        }
        body += containers(cls);
        return "  <widget" + attributes + (body.empty() ? "/>\n" : ">\n" + body + "  </widget>\n");
    }

    // A container made before, entered again for more contents.
    std::string again()
    {
        std::vector<const Made *> candidates;
        for (const Made &made : m_made) {
            if (made.cls == "CTabControl" || made.cls == "CButtonGroup" || made.cls == "CScrollBar" ||
                made.cls == "CMapPanel")
                candidates.push_back(&made);
        }
        // Early on there may be no container yet; a new widget takes the place.
        if (candidates.empty())
            return widget();
        // A copy, not a reference: containers() may call newName(), whose push_back can move the
        // vector's elements and leave the pointers in candidates dangling.
        const Made made = *candidates[static_cast<std::size_t>(m_random.below(static_cast<int>(candidates.size())))];
        const std::string body = containers(made.cls) + widgetProperty();
        return "  <widget name=\"" + made.name + "\" class=\"" + made.cls + "\">\n" + body + "  </widget>\n";
    }

    std::string connection()
    {
        // One draw settles both the member and the element it stands in. The ends come from all
        // objects made, maps included, whether or not their class has the signal or channel.
        const bool toChannel = m_random.chance(75);
        const std::string member = toChannel ? m_random.pick(kChannels) : m_random.pick(kSignals);
        const char *kind = toChannel ? "channel" : "signal";
        return "  <connection><from>" + any("") + "</from><signal>" + m_random.pick(kSignals) + "</signal><to>" +
               any("") + "</to><" + kind + ">" + member + "</" + kind + "></connection>\n";
    }

    std::string step()
    {
        // Of 100 rolls, 70 make a widget, 15 enter a container again and 15 connect.
        const int roll = m_random.below(100);
        if (roll < 70)
            return widget();
        if (roll < 85)
            return again();
        return connection();
    }

private:
    CRandom m_random;
    std::vector<Made> m_made;
    int m_count = 0;
};

} // namespace

GeneratedDescription generateDescription(unsigned seed, int steps)
{
    CGenerator generator(seed);
    GeneratedDescription description;
    description.forms = "<hmi>\n";
    description.more = "<hmi>\n";
    // With 5 steps, steps / 2 is 2: steps 0 and 1 go into forms, 2 to 4 into more. With 0 steps
    // both texts are an empty root element.
    for (int i = 0; i < steps; ++i)
        (i < steps / 2 ? description.forms : description.more) += generator.step();
    description.forms += "</hmi>\n";
    description.more += "</hmi>\n";
    return description;
}

} // namespace convtest
