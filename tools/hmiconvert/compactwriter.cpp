/*
 * Writes a recorded description out as compact text: the configuration, the flash, the form files
 * and a map from ids to object names. CWriter first numbers the objects made, then turns widgets,
 * properties and connections into text, with ids in place of object references and numbers in
 * place of image names. It does not stop at a value it cannot express but notes a problem and goes
 * on, so that one run can gather many. A single problem withholds all the files at the end; values
 * noted as unreadable do not.
 */
#include "tools/hmiconvert/compactwriter.h"

#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmiconvert/copiedvalue.h"
#include "tools/hmiconvert/descriptionrecorder.h"

#include <map>
#include <set>

ZT_BEGIN_NAMESPACE

namespace CC = CompactCapacity;

namespace {

// Compact file names are fields of the configuration: short, and of bytes
// no field or file system minds.
const std::size_t kLongestBase = 20;

// Digits alone, with no sign or blank. An empty text is no number, so the stem of an image named
// ".png" does not pass for one.
bool isPlainDigits(const std::string &text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The file's name without folders and extension when it makes a good
// compact name, else "".
std::string baseOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, and a dot at the front starts none: "main.forms.xml" becomes
    // "main.forms" and ".xml" stays as it is, and both are then refused for their dot.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    if (name.empty() || name.size() > kLongestBase)
        return "";
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain)
            return "";
    }
    return name;
}

// Holds the ids of one conversion and gathers what goes wrong in it. The description and the
// recorder are kept by reference and must outlive the writer. Its methods return some text even
// after a problem, so the result counts only while problems() is empty.
class CWriter
{
public:
    CWriter(const CRecordedDescription &description, zt_int32 reserve, CDescriptionRecorder &places)
        : m_description(description), m_places(places)
    {
        const std::size_t count = description.made.size();
        // SlotCount - 1 is the highest id. A first id out of range leaves the map of ids empty, as
        // no number derived from it would be valid.
        if (reserve < 0 || reserve > CObjectManager::SlotCount - 1) {
            m_problems.push_back("the first id " + std::to_string(reserve) + " is outside 0 to 999");
            return;
        }
        // A sum equal to SlotCount still fits: from 10 on, 990 objects take the ids 10 to 999.
        // With more objects the ids are dealt out all the same, so that references resolve and
        // other problems can still be found.
        if (static_cast<std::size_t>(reserve) + count > CObjectManager::SlotCount)
            m_problems.push_back("the description makes " + std::to_string(count) + " objects: from id " +
                                 std::to_string(reserve) +
                                 " that is more than the 1000 ids (0 to 999) of compact text");
        // Ids follow the order in which the objects were made: with reserve 10 the third one gets
        // 12.
        for (std::size_t i = 0; i < count; ++i)
            m_ids[description.made[i].object] = reserve + static_cast<zt_int32>(i);
    }

    std::vector<std::string> &problems() { return m_problems; }
    const std::vector<CFinding> &unreadable() const { return m_unreadable; }
    const std::map<const CObject *, zt_int32> &ids() const { return m_ids; }

    // A text as a field or element text of capacity bytes: refused when
    // longer, or holding a quote or "<" (which end fields and texts).
    std::string text(const std::string &value, std::size_t capacity, const char *what, const CRecordedPlace &place)
    {
        // Exactly capacity bytes still pass. A value that is too long and also holds a forbidden
        // byte is reported for its length alone.
        if (value.size() > capacity)
            problem(place, std::string(what) + " '" + value + "' is " + std::to_string(value.size()) +
                               " bytes, over the " + std::to_string(capacity) + " compact text holds");
        else if (value.find_first_of("<\"") != std::string::npos)
            problem(place, std::string(what) + " '" + value + "' holds " +
                               (value.find('<') != std::string::npos ? "'<'" : "a double quote") +
                               ", which compact text cannot");
        return value;
    }

    // The id of an object the description made; -1 for none (which names
    // nothing, as the XML name did).
    std::string idOf(const CObject *object, const CRecordedPlace &place)
    {
        if (object == NULL)
            return "-1";
        const std::map<const CObject *, zt_int32>::const_iterator found = m_ids.find(object);
        if (found == m_ids.end()) {
            problem(place, "the entry names an object the description did not make, which has no id");
            return "-1";
        }
        return std::to_string(found->second);
    }

    std::string imageNumber(const CRecordedProperty &property)
    {
        const std::string &name = property.value;
        CResManage *resources = m_description.imageResources;
        // Without an open packet no number can be checked against its entry, so even plain digits
        // are refused here.
        if (resources == NULL || !resources->isOpen()) {
            problem(property.place, "image '" + name + "' cannot be given a number: the image packet " +
                                        m_description.imagePacket + " cannot be opened");
            return name;
        }
        // Digits stand for the same number in both syntaxes.
        if (isPlainDigits(name)) {
            if (CObjectManager::readId(name.c_str()) > CResManage::MaxImageSlot)
                problem(property.place, "image number " + name + " is over 200, the highest compact text holds");
            return name;
        }
        // Both separators count and the extension goes: icons\7.png leaves 7, while icons\home.png
        // leaves "home", which is no number and ends as -1.
        const std::size_t slash = name.find_last_of("\\/");
        std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
        const std::size_t dot = stem.rfind('.');
        if (dot != std::string::npos)
            stem = stem.substr(0, dot);
        const zt_int32 number = isPlainDigits(stem) ? CObjectManager::readId(stem.c_str()) : -1;
        if (number < 0 || number > CResManage::MaxImageSlot) {
            problem(property.place, "image '" + name +
                                        "' has no number: compact text names images by numbers 0 to 200, the "
                                        "file names of pack entries (icons\\7.png is 7)");
            return name;
        }
        // A number names the first entry of that number, or nothing: an
        // image the packet lacks has no number that stands for it.
        const std::string entry = resources->entryForNumber(number).getString();
        // The entry must equal the name in full, folders included: when 7 stands for icons\7.png,
        // other\7.png cannot be written as 7, because that would name a different image.
        if (entry.empty())
            problem(property.place, "image '" + name + "' is not in the image packet " + m_description.imagePacket +
                                        ", so no number stands for it");
        else if (entry != name)
            problem(property.place, "image '" + name + "' cannot be numbered: number " + std::to_string(number) +
                                        " stands for '" + entry + "' in the packet");
        return std::to_string(number);
    }

    std::string property(const CRecordedProperty &property)
    {
        const std::string value = property.resourceType == CResManage::Image ? imageNumber(property) : property.value;
        // An unchanged value is copied as the author wrote it, so this is where it is checked for
        // being readable. An image name replaced by its number has been looked up in the packet
        // already. What is found goes to m_unreadable and does not hold back the files.
        if (value == property.value) {
            CheckId check = CheckBadValue;
            const std::string unreadable =
                unreadableCopiedValue(property, m_description.imageResources, m_description.imagePacket, &check);
            if (!unreadable.empty())
                m_unreadable.push_back(m_places.findingAt(property.place, check, unreadable));
        }
        return "<p \"" + text(property.name, CC::kPropertyName, "property name", property.place) + "\" \"" +
               text(property.typeName, CC::kPropertyType, "type name", property.place) + "\">" +
               text(value, CC::kPropertyValue, "property value", property.place) + "</p>\n";
    }

    std::string container(const CRecordedContainer &entry)
    {
        const CRecordedPlace &place = entry.place;
        const std::string tag = containerEntryForm(entry.kind).tag;
        // The kinds differ in what follows the tag: one id, two ids, or an id and a class name.
        // Page alone can carry active, when extra is "1".
        switch (entry.kind) {
        case CContainerRecord::Content:
        case CContainerRecord::Button:
            return tag + " \"" + idOf(entry.objects[0], place) + "\">\n";
        case CContainerRecord::Page:
            return tag + " \"" + idOf(entry.objects[0], place) + "\" \"" + idOf(entry.objects[1], place) + "\"" +
                   (entry.extra == "1" ? " active=\"1\"" : "") + ">\n";
        case CContainerRecord::Deco:
            return tag + " \"" + idOf(entry.objects[0], place) + "\" \"" + idOf(entry.objects[1], place) + "\">\n";
        case CContainerRecord::Map:
            return tag + " \"" + idOf(entry.objects[0], place) + "\" \"" +
                   text(entry.extra, CC::kMapClass, "map class", place) + "\">\n";
        }
        return "";
    }

    std::string widget(const CRecordedWidget &widget)
    {
        // A widget without a parent gets an empty third field, not the -1 that idOf gives for no
        // object.
        std::string out = "<w \"" + idOf(widget.object, widget.place) + "\" \"" +
                          text(widget.className, CC::kClassName, "class name", widget.place) + "\" \"" +
                          (widget.parent != NULL ? idOf(widget.parent, widget.place) : "") + "\"" +
                          (widget.active ? " active=\"1\"" : "") + ">\n";
        for (const CRecordedItem &item : widget.items) {
            switch (item.kind) {
            case CRecordedItem::Property:
                out += property(item.property);
                break;
            case CRecordedItem::ChildBlock:
                // A child block is a bare <w> with no id, class or parent, and holds only
                // properties.
                out += "<w>\n";
                for (const CRecordedProperty &own : item.block)
                    out += property(own);
                out += "</w>\n";
                break;
            case CRecordedItem::Container:
                out += container(item.container);
                break;
            }
        }
        return out + "</w>\n";
    }

    std::string connection(const CRecordedConnection &connection)
    {
        // toChannel decides the last tag only: <ch> or <si> encloses the member, while a, b and c
        // hold the sender's id, the signal and the receiver's id in both cases.
        const char *tag = connection.toChannel ? "ch" : "si";
        return "<con><a>" + idOf(connection.sender, connection.place) + "</a><b>" +
               text(connection.signal, CC::kSignal, "signal", connection.place) + "</b><c>" +
               idOf(connection.receiver, connection.place) + "</c><" + tag + ">" +
               text(connection.member, CC::kMember, "member", connection.place) + "</" + tag + "></con>\n";
    }

    void problem(const CRecordedPlace &place, const std::string &reason)
    {
        // A problem that belongs to no single place, such as one with the packet name, comes with
        // an empty file and gets no position.
        m_problems.push_back(place.file.empty() ? reason : m_places.where(place) + ": " + reason);
    }

private:
    const CRecordedDescription &m_description;
    CDescriptionRecorder &m_places;
    std::map<const CObject *, zt_int32> m_ids;
    std::vector<std::string> m_problems;
    std::vector<CFinding> m_unreadable;
};

// A name for a compact file, unique in the output folder.
std::string uniqueName(const std::string &base, std::set<std::string> &used)
{
    // The first name carries no number and the next starts at 2: main.txt, main-2.txt, main-3.txt.
    // Each name enters used at once, so a later call cannot give it again.
    std::string name = base + ".txt";
    for (int n = 2; used.count(name) != 0; ++n)
        name = base + "-" + std::to_string(n) + ".txt";
    used.insert(name);
    return name;
}

} // namespace

CCompactDescription writeCompactDescription(const CRecordedDescription &description, const std::string &configBase,
                                            zt_int32 reserve, CDescriptionRecorder &places)
{
    CCompactDescription out;
    CWriter writer(description, reserve, places);
    std::set<std::string> used;
    // The configuration's names are taken first, so a form file of the same base moves aside: with
    // configBase "main", the forms of main.xml go to main-2.txt.
    used.insert(configBase + ".txt");
    used.insert(configBase + ".map");

    // The flash: one widget entry whose properties go to the flash.
    if (description.flashFiles.size() > 1)
        writer.problems().push_back("the configuration has " + std::to_string(description.flashFiles.size()) +
                                    " flash entries: compact text plays one flash");
    const std::string flashBase = description.flashFiles.empty() ? "" : baseOf(description.flashFiles[0]);
    CCompactFile flash;
    // The flash claims its name before the forms do. It falls back to "flash" when there is no
    // flash file or when baseOf refuses the file's name.
    flash.name = uniqueName(flashBase.empty() ? "flash" : flashBase, used);
    // Without a flash object the file is still made, with no text, because the configuration names
    // it in any case.
    if (description.hasFlashObject) {
        flash.text = "<w \"0\" \"CStartupFlash\" \"\">\n";
        for (const CRecordedProperty &property : description.flashProperties)
            flash.text += writer.property(property);
        flash.text += "</w>\n";
    }
    if (flash.text.size() > CompactBuffer::kFlash)
        writer.problems().push_back("the flash text is " + std::to_string(flash.text.size()) +
                                    " bytes, over the 1500 the loader reads");

    // The form files, each split where it would outgrow the loader's buffer.
    std::vector<CCompactFile> forms;
    for (std::size_t f = 0; f < description.forms.size(); ++f) {
        const CRecordedForms &source = description.forms[f];
        std::string base = baseOf(source.path);
        if (base.empty())
            base = "form" + std::to_string(f + 1);
        CCompactFile current;
        current.name = uniqueName(base, used);
        for (const CRecordedEntry &entry : source.entries) {
            const std::string text = entry.isWidget ? writer.widget(entry.widget) : writer.connection(entry.connection);
            // An entry is not split over two files, so one larger than a whole form file is a
            // problem and is left out.
            if (text.size() > CompactBuffer::kForm) {
                writer.problem(entry.isWidget ? entry.widget.place : entry.connection.place,
                               "the entry is " + std::to_string(text.size()) +
                                   " bytes as compact text, over the 110000 of a form file");
                continue;
            }
            // Each text that gets here fits an empty file. So current is never empty when it is
            // closed, and the entry always fits the file begun after it. The new file takes the
            // next name of the same base, such as forms-2.txt after forms.txt.
            if (current.text.size() + text.size() > CompactBuffer::kForm) {
                forms.push_back(current);
                current = CCompactFile();
                current.name = uniqueName(base, used);
            }
            current.text += text;
        }
        // The last file of a source is kept even when no entry went into it, so each source yields
        // at least one file.
        forms.push_back(current);
    }

    // The configuration: the packet twice (the flash plays from the second
    // entry), the flash always (no form file is read before it), the form
    // files, and a line break after the last entry, whose last byte the
    // loader never reads.
    CCompactFile config;
    config.name = configBase + ".txt";
    if (description.hasImagePacket) {
        const CRecordedPlace none;
        const std::string packet = writer.text(description.imagePacket, CC::kPacketName, "packet name", none);
        config.text += "<imagepacket \"" + packet + "\">\n<flashpacket \"" + packet + "\">\n";
    }
    config.text += "<flash \"" + flash.name + "\">\n";
    for (const CCompactFile &form : forms)
        config.text += "<file \"" + form.name + "\">\n";
    if (config.text.size() > CompactBuffer::kConfiguration)
        writer.problems().push_back("the configuration text is " + std::to_string(config.text.size() - 1) +
                                    " bytes, over the 799 the loader reads");

    CCompactFile map;
    map.name = configBase + ".map";
    for (const CRecordedObject &made : description.made) {
        const std::map<const CObject *, zt_int32>::const_iterator id = writer.ids().find(made.object);
        if (id != writer.ids().end())
            map.text += std::to_string(id->second) + " " + made.name + "\n";
    }

    out.problems = writer.problems();
    out.unreadable = writer.unreadable();
    // A partial set is not handed out: files stays empty when there are problems, while problems
    // and unreadable are filled in either way.
    if (!out.problems.empty())
        return out;
    out.files.push_back(config);
    out.files.push_back(flash);
    out.files.insert(out.files.end(), forms.begin(), forms.end());
    out.files.push_back(map);
    return out;
}

ZT_END_NAMESPACE
