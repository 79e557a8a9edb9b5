/*
 * Runs one Formloom load, from XML or from compact text, and turns what happened into lines that
 * can be compared. The log is set as the loader's observer before loading and stores each kept
 * entry as text with marks, plus the pointers behind them, since the keys are built after the
 * load. They come from the rows of the map, looked up by name for XML and by id for compact text,
 * so both loads give an object the same key. Effects and graph are then written with those keys
 * while the loader still lives.
 */
#include "tests/tools/hmiconvert/loadfacts.h"

#include "platform/basalt/metaclass.h"
#include "platform/basalt/object.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tests/support/zttest/fileutil.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

ZT_USE_NAMESPACE

namespace convtest {

namespace {

// An object of a record, kept by pointer until the keys are known; the
// flash goes by its kind at once (the compact one is gone by then).
struct Ref {
    const CObject *object = NULL;
    bool flash = false;
};

// NULL is allowed and gives a Ref that key() writes as "none". Any other pointer is asked for its
// class here, so the object must still be alive at this call.
Ref refOf(const CObject *object)
{
    Ref ref;
    ref.object = object;
    ref.flash = object != NULL && object->inherits("CStartupFlash");
    return ref;
}

// One record: a text with places for the keys of its objects ("@0", "@1").
struct Effect {
    std::string text;
    std::vector<Ref> refs;
};

// Empty callbacks and early returns keep an entry out of the comparison; an entry that reaches
// add() must read the same from both forms.
class CEffectLog : public IDescriptionObserver
{
public:
    std::vector<Effect> effects;

    void fileRead(const CFileRecord &) override {}
    void configurationEntry(const CConfigurationRecord &) override {}
    void widgetEntry(const CWidgetRecord &entry) override
    {
        // The XML flash is an object of the description, the compact one
        // the loader's own: only what is done to it compares.
        if (entry.kind == FlashFile)
            return;
        // Indexed by the outcome's enum value, so the words must stay in the order of the
        // enumerators.
        static const char *const outcomes[] = {"made", "found", "not made", "parent missing", "flash"};
        add("widget @0 " + std::string(outcomes[entry.outcome]) + " parent @1 active " +
                (entry.becameActive ? "1" : "0"),
            {refOf(entry.object), refOf(entry.parentObject)});
    }
    void widgetEntryEnd(const CEntryPlace &, bool) override {}
    void propertyEntry(const CPropertyRecord &entry) override
    {
        // These outcomes leave no line, yet their words stay in the table below, because the index
        // is the enum value.
        if (entry.outcome == CPropertyRecord::Skipped || entry.outcome == CPropertyRecord::NoImagePacket ||
            entry.outcome == CPropertyRecord::NoTarget)
            return;
        static const char *const outcomes[] = {"set",     "refused",   "skipped",   "no target",
                                               "unknown", "no packet", "malformed", "out of range"};
        const std::string value =
            entry.image != NULL ? "image " + std::string(entry.image->entryName().getString()) : entry.value;
        add("property @0." + std::string(entry.name) + " " + entry.typeName + " = " + value + " " +
                outcomes[entry.outcome],
            {refOf(entry.target)});
    }
    void childBlock(const CChildBlockRecord &entry) override
    {
        add("block @0 " + std::to_string(entry.position) + " -> @1", {refOf(entry.owner), refOf(entry.target)});
    }
    void containerEntry(const CContainerRecord &entry) override
    {
        if (entry.outcome == CContainerRecord::Ignored)
            return;
        // For a page only the value "1" counts: it becomes "active", while "0", an empty text or
        // anything else becomes empty, so two spellings of an inactive page compare equal. Other
        // kinds keep their extra text as read.
        std::string extra = entry.extra;
        if (entry.kind == CContainerRecord::Page)
            extra = extra == "1" ? "active" : "";
        add("container @0 " + std::string(ZT::containerEntryForm(entry.kind).element) + " @1 @2 " + extra + " " +
                (entry.outcome == CContainerRecord::Done ? "done" : "refused") + (entry.extraDone ? " +" : ""),
            {refOf(entry.owner), refOf(entry.objects[0]), refOf(entry.objects[1])});
    }
    void connectionEntry(const CConnectionRecord &entry) override
    {
        if (entry.outcome != CConnectionRecord::Connected && entry.outcome != CConnectionRecord::Refused)
            return;
        // "channel" and "ch" are written alike, and whatever else stands there becomes "signal",
        // so these two spellings make no difference.
        const std::string kind = entry.memberKind;
        add("connection @0 " + std::string(entry.signal) + " -> @1 " +
                (kind == "channel" || kind == "ch" ? "channel " : "signal ") + entry.member + " " +
                (entry.outcome == CConnectionRecord::Connected ? "connected" : "refused"),
            {refOf(entry.senderObject), refOf(entry.receiverObject)});
    }
    void passedOver(const CPassedRecord &) override {}
    void fieldCut(const CFieldCutRecord &) override {}
    bool playFlash() override { return false; }

private:
    void add(const std::string &text, const std::vector<Ref> &refs) { effects.push_back(Effect{text, refs}); }
};

std::string colourText(const CColor &colour)
{
    // The text takes 10 bytes with its terminator: red 16, green 32, blue 48 and alpha 255 give
    // "#102030ff".
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", colour.r, colour.g, colour.b, colour.a);
    return text;
}

// The type name alone decides how the variant is read, so it must be the one declared for this
// very property: past the scalar types the value is taken as a pointer and cast without a further
// check.
std::string valueText(const CZTVariant &value, const std::string &type)
{
    if (!value.isValid())
        return "(invalid)";
    if (type == "int")
        return std::to_string(value.toInt());
    if (type == "bool")
        return value.toBool() ? "true" : "false";
    if (type == "string")
        return value.toString();
    const void *pointer = value.toPointer();
    if (pointer == NULL)
        return "(none)";
    if (type == "CColor*")
        return colourText(*static_cast<const CColor *>(pointer));
    if (type == "CFontSpec*") {
        const CFontSpec *font = static_cast<const CFontSpec *>(pointer);
        return std::to_string(font->pixelSize) + (font->bold ? ",bold" : "");
    }
    if (type == "CRect*") {
        const CRect *rect = static_cast<const CRect *>(pointer);
        return std::to_string(rect->x) + "," + std::to_string(rect->y) + "," + std::to_string(rect->width) + "," +
               std::to_string(rect->height);
    }
    if (type == "CHMIImage*")
        return std::string("image ") + static_cast<const CHMIImage *>(pointer)->entryName().getString();
    return "(type " + type + ")";
}

// Every property object's class reads back, "name=value".
void readableProperties(const CObject *object, const std::string &prefix, std::vector<std::string> &out)
{
    const CMetaClass *meta = object->getMetaObject();
    for (zt_int32 i = 0; i < meta->propertyCount(); ++i) {
        CMetaProperty described;
        // Just a definite No leaves a property out; with another answer it is read and shows
        // whatever valueText() makes of it, "(invalid)" included.
        if (!meta->propertyAt(i, &described) ||
            CPropertyAccessors::canRead(described.owner, described.localIndex) == CPropertyAccessors::No)
            continue;
        out.push_back(prefix + "." + described.name + "=" +
                      valueText(object->property(described.name), described.type));
    }
}

class CKeys
{
public:
    CKeys(const NameMap &names, const std::function<CObject *(const std::pair<int, std::string> &)> &find)
    {
        for (const std::pair<int, std::string> &row : names) {
            CObject *object = find(row);
            if (object == NULL)
                continue;
            m_objects.push_back(std::make_pair(row.second, object));
            // If two rows lead to the same object, the later name wins here, while m_objects keeps
            // both rows.
            m_keys[object] = row.second;
        }
        // Own child widgets go by their owner and position.
        for (const std::pair<std::string, CObject *> &named : m_objects) {
            CWidget *widget = CWidget::fromObject(named.second);
            if (widget == NULL)
                continue;
            const std::vector<CWidget *> own = widget->getChildWidgets();
            // Child 0 of "list" becomes "list/0", replacing a key the child may have had from the
            // map. The children of a child that is not itself named get no key from this.
            for (std::size_t i = 0; i < own.size(); ++i)
                m_keys[own[i]] = named.first + "/" + std::to_string(i);
        }
    }

    std::string key(const Ref &ref) const
    {
        // Must come first: the pointer of a flash may be stale by now, and this way it is neither
        // looked up nor read.
        if (ref.flash)
            return "flash";
        if (ref.object == NULL)
            return "none";
        const std::map<const CObject *, std::string>::const_iterator found = m_keys.find(ref.object);
        return found != m_keys.end() ? found->second : "unnamed " + std::string(ref.object->className());
    }
    std::string key(const CObject *object) const { return key(refOf(object)); }

    const std::vector<std::pair<std::string, CObject *>> &objects() const { return m_objects; }

private:
    // Kept in map order for graphLines(); m_keys is sorted by address, which could give the lines
    // a different order in each load.
    std::vector<std::pair<std::string, CObject *>> m_objects;
    std::map<const CObject *, std::string> m_keys;
};

std::vector<std::string> effectLines(const std::vector<Effect> &effects, const CKeys &keys)
{
    std::vector<std::string> lines;
    for (const Effect &effect : effects) {
        std::string line = effect.text;
        for (std::size_t i = 0; i < effect.refs.size(); ++i) {
            const std::string mark = "@" + std::to_string(i);
            // Replacing the first match alone keeps a "@0" inside a property's value as it is,
            // since the mark stands before the value. "widget @0 made parent @1 active 1" with
            // main and NULL becomes "widget main made parent none active 1".
            const std::size_t at = line.find(mark);
            if (at != std::string::npos)
                line.replace(at, mark.size(), keys.key(effect.refs[i]));
        }
        lines.push_back(line);
    }
    return lines;
}

// Walks the objects in map order and asks them for their state now, so it shows the end of the
// load, where the effects show the way there. The inherits() checks are separate ifs, so an object
// may pass several, and each one guards the static_cast after it.
std::vector<std::string> graphLines(const CKeys &keys, const Formloom &loader)
{
    std::vector<std::string> lines;
    for (const std::pair<std::string, CObject *> &named : keys.objects()) {
        const std::string &name = named.first;
        CObject *object = named.second;
        lines.push_back(name + " is a " + object->className() + ", parent " + keys.key(object->parent()));
        readableProperties(object, name, lines);
        if (CWidget *widget = CWidget::fromObject(object)) {
            const std::vector<CWidget *> own = widget->getChildWidgets();
            for (std::size_t i = 0; i < own.size(); ++i)
                readableProperties(own[i], name + "/" + std::to_string(i), lines);
        }
        if (object->inherits("CButtonGroup")) {
            std::string members;
            for (CButton *button : static_cast<CButtonGroup *>(object)->buttons())
                members += " " + keys.key(button);
            lines.push_back(name + " buttons" + members);
        }
        if (object->inherits("CTabControl")) {
            const CTabControl *tabs = static_cast<CTabControl *>(object);
            for (zt_int32 i = 0; i < tabs->pageCount(); ++i) {
                std::string page = name + " page " + std::to_string(i) + ": " + keys.key(tabs->pageButton(i)) + " " +
                                   keys.key(tabs->pagePanel(i)) + " with";
                for (CWidget *decoration : tabs->decorations(i))
                    page += " " + keys.key(decoration);
                lines.push_back(page);
            }
        }
        if (object->inherits("CScrollBar")) {
            IScrollable *content = static_cast<CScrollBar *>(object)->content();
            lines.push_back(name + " scrolls " + keys.key(content != NULL ? content->scrollWidget() : NULL));
        }
        if (object->inherits("CMapPanel"))
            lines.push_back(name + " shows " + keys.key(static_cast<CMapPanel *>(object)->map()));
        if (object->inherits("CListBox")) {
            const CListBox *list = static_cast<CListBox *>(object);
            std::string rows = name + " rows";
            for (zt_int32 i = 0; i < list->rowCount(); ++i)
                rows += " | " + list->itemText(i);
            lines.push_back(rows);
        }
        if (object->inherits("CMap")) {
            const CMap *map = static_cast<CMap *>(object);
            std::string tiles = name + " tiles";
            for (zt_int32 i = 0; i < map->tileCount(); ++i)
                tiles += std::string(" ") + map->tileAt(i)->entryName().getString();
            lines.push_back(tiles);
        }
    }
    lines.push_back("active form " + keys.key(loader.getActiveForm()));
    return lines;
}

} // namespace

NameMap readMap(const std::string &path)
{
    NameMap names;
    std::istringstream in(zttest::readFile(path));
    int id = 0;
    std::string name;
    // "10 label1" gives id 10 and name "label1"; the name runs to the end of the line and may hold
    // spaces. The first line without a number and a space after it ends the reading, and the rows
    // before it are kept.
    while (in >> id && in.get() == ' ' && std::getline(in, name))
        names.push_back(std::make_pair(id, name));
    return names;
}

LoadFacts loadXml(const std::string &configuration, const NameMap &names)
{
    LoadFacts facts;
    CEffectLog log;
    // Declared after the log, so it is destroyed first and the observer it points to outlives it.
    Formloom loader(configuration.c_str());
    loader.setObserver(&log);
    facts.loaded = loader.load();
    const CKeys keys(names, [&loader](const std::pair<int, std::string> &row) {
        return loader.objectManager()->findObject(row.second.c_str());
    });
    facts.effects = effectLines(log.effects, keys);
    facts.graph = graphLines(keys, loader);
    return facts;
}

LoadFacts loadCompact(const std::string &configuration, const NameMap &names, int reserve)
{
    LoadFacts facts;
    CEffectLog log;
    // The application's own objects, which stay its own.
    std::vector<std::unique_ptr<CPanel>> own;
    // Comes after own, so the loader is destroyed first, while the panels registered with it by
    // plain pointer are still there.
    Formloom loader(configuration.c_str());
    for (int i = 0; i < reserve; ++i) {
        own.push_back(std::unique_ptr<CPanel>(new CPanel));
        loader.registerEntityEx("own", own.back().get());
    }
    loader.setObserver(&log);
    facts.loaded = loader.loadEx();
    // Here the row's id finds the object, written as text such as "10", but the row's name still
    // becomes its key; that is what makes the lines comparable with those of loadXml().
    const CKeys keys(names, [&loader](const std::pair<int, std::string> &row) {
        return loader.objectManager()->findObjectAt(std::to_string(row.first).c_str());
    });
    facts.effects = effectLines(log.effects, keys);
    facts.graph = graphLines(keys, loader);
    return facts;
}

} // namespace convtest
