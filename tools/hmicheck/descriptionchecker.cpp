/*
 * Turns what the form loader reports while it reads a description into findings with a place, a
 * check and a message. attach sets the checker as the loader's observer; the loader's calls then
 * arrive in reading order, and each takes m_lock before it adds findings through helpers that take
 * no lock themselves. Earlier calls leave state that later ones need: the first file settles
 * whether the load is compact, made widgets are kept by object, and left-out entries are kept so
 * that what hangs on them is not told twice. Image lookups and file entries met before the flash
 * entry wait for finish, which must run after the load while the packets are still open, and which
 * sorts the findings.
 */
#include "tools/hmicheck/descriptionchecker.h"

#include "packer/pack/packerload.h"
#include "platform/basalt/classfactory.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/object.h"
#include "platform/basalt/xmlfile.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmicheck/expectedform.h"
#include "tools/hmicheck/findingwriter.h"
#include "tools/hmicheck/nearestname.h"
#include "tools/hmicheck/packetentries.h"
#include "tools/hmicheck/xmlfaultmessage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

// Text from a description goes through printable before it is put between quotes, since it can
// hold whatever bytes the file holds.
std::string quote(const std::string &text)
{
    return "'" + printable(text) + "'";
}

std::string number(std::size_t value)
{
    return std::to_string(value);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Digits, after blanks, and nothing else: what an author means by an id.
bool isPlainId(const char *text)
{
    std::size_t i = 0;
    while (text[i] == ' ' || text[i] == '\t')
        ++i;
    // Empty text, or blanks with nothing after them, is no id. The test is needed because the loop
    // below would otherwise accept text without a single digit.
    if (text[i] == '\0')
        return false;
    // Runs to the terminating NUL, so one other character is enough to refuse the text: "  12"
    // passes, while "12 ", "-3" and "1a" do not.
    for (; text[i] != '\0'; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// Tells whether literal stands at position at. The first test comes before the subtraction because
// the sizes are unsigned: with at past the end, size minus at would wrap to a huge number and
// compare would throw.
bool startsWith(const std::string &bytes, std::size_t at, const char *literal)
{
    const std::size_t n = std::strlen(literal);
    return at <= bytes.size() && bytes.size() - at >= n && bytes.compare(at, n, literal) == 0;
}

// The resource manager's type ids: the image's, then the special values'.
#define ZT_HMICHECK_RESOURCE_TYPE(kind, ...) CResManage::kind,
// Built from the same macro list as the two switches below, so a special value added to that list
// gets its id, name and pointer type here together. Each expansion brings its own trailing comma.
const zt_int32 kResourceTypes[] = {CResManage::Image, ZT_VITRINE_SPECIAL_VALUES(ZT_HMICHECK_RESOURCE_TYPE)};
#undef ZT_HMICHECK_RESOURCE_TYPE

// The resource manager's type names, by id.
const char *resourceTypeName(zt_int32 type)
{
    switch (type) {
    case CResManage::Image:
        return "image";
// The list's own name column becomes the return value of each case. An id outside the list gives
// "", so the result can be put into a message without a NULL test.
#define ZT_HMICHECK_TYPE_NAME(kind, id, name, ...)                                                                     \
    case CResManage::kind:                                                                                             \
        return name;
        ZT_VITRINE_SPECIAL_VALUES(ZT_HMICHECK_TYPE_NAME)
#undef ZT_HMICHECK_TYPE_NAME
    default:
        return "";
    }
}

// The property type a value of the resource type is for.
const char *pointerTypeFor(zt_int32 type)
{
    switch (type) {
    case CResManage::Image:
        return "CHMIImage*";
// Here type is the macro's parameter, not the function's: it is turned into a string and joined
// with "*". The result is compared by strcmp with the type text of a property, so both must be
// spelt alike to the last character.
#define ZT_HMICHECK_POINTER_TYPE(kind, id, name, type, ...)                                                            \
    case CResManage::kind:                                                                                             \
        return #type "*";
        ZT_VITRINE_SPECIAL_VALUES(ZT_HMICHECK_POINTER_TYPE)
#undef ZT_HMICHECK_POINTER_TYPE
    default:
        return "";
    }
}

// A property type as a description names what it takes.
std::string describedType(const char *propertyType)
{
    // Looks for the resource type whose pointer type is this one: "CHMIImage*" comes back as
    // "image", the word an author writes. A type that matches none, such as "int", is returned
    // unchanged.
    for (zt_int32 type : kResourceTypes) {
        if (std::strcmp(propertyType, pointerTypeFor(type)) == 0)
            return resourceTypeName(type);
    }
    return propertyType;
}

const char *containerClass(CContainerRecord::Kind kind)
{
    return containerEntryForm(kind).ownerClass;
}

const char *containerEntryName(CContainerRecord::Kind kind)
{
    return containerEntryForm(kind).element;
}

// The property of meta nearest to name, "" when none is near.
std::string nearestProperty(const CMetaClass *meta, const std::string &name)
{
    // Collects the names the metaclass can describe and leaves the choice to nearestName. An index
    // propertyAt gives nothing for is passed over, so no empty name enters the list.
    std::vector<std::string> names;
    for (zt_int32 i = 0; i < meta->propertyCount(); ++i) {
        CMetaProperty property;
        if (meta->propertyAt(i, &property))
            names.push_back(property.name);
    }
    return nearestName(names, name);
}

// " (did you mean 'nearest'?)", or "" when there is none.
std::string didYouMean(const std::string &nearest)
{
    // The text starts with its own blank, or is empty, so callers append it straight after a word:
    // nearest "CButton" gives " (did you mean 'CButton'?)".
    return nearest.empty() ? std::string() : " (did you mean " + quote(nearest) + "?)";
}

// A class name that makes nothing: the registered one it may mean, or the
// two reasons there are.
std::string classHint(const std::string &className)
{
    // Asks the class factory at the time of the finding, so classes that libraries registered
    // before the load are among the candidates.
    const std::string nearest = nearestName(CClassFactory::registeredClassNames(), className);
    return nearest.empty() ? " (misspelt, or its library not given with --load?)" : didYouMean(nearest);
}

// What a message about a packet's entries names at most.
const std::size_t kShownEntries = 4;

// By CPassedRecord::Context (XML elements only: AfterFlash is compact).
const char *const kPassedHints[] = {
    "a configuration reads imagepacket, flash and file", "",
    "a flash description reads widget entries",          "a flash widget reads property entries",
    "a form file reads widget and connection entries",   "a widget entry reads property, widget and container entries",
    "a child-widget block reads property entries",
};

} // namespace

// m_quietUntil starts at -1 so that no offset lies below it and nothing is kept quiet until an
// entry is left out. m_namingEntry starts without a file for the same reason: no configuration
// entry has been heard yet.
CDescriptionChecker::CDescriptionChecker(bool playFlash)
    : m_playFlash(playFlash), m_loader(NULL), m_compact(false), m_flashSeen(false), m_namingEntry{"", -1},
      m_activeForm(NULL), m_quietUntil(-1), m_flashEntryHeard(false), m_flashPacketReported(false)
{}

// Call it before the load, or the loader's first records are missed, and after
// setDescriptionFiles, because the source of the files is taken from the loader at this moment.
// The loader must outlive finish: the pending images hold pointers to its resource managers.
void CDescriptionChecker::attach(Formloom *loader)
{
    m_loader = loader;
    if (loader != NULL) {
        loader->setObserver(this);
        m_sources.readFrom(loader->descriptionFiles());
    }
}

// Gives 0 when there are no findings. The severities are compared as numbers, so their enumerators
// must rise with how grave they are.
int CDescriptionChecker::worstSeverity() const
{
    int worst = 0;
    for (const CFinding &finding : m_findings)
        worst = std::max(worst, static_cast<int>(finding.severity()));
    return worst;
}

// An object no widget entry made while this checker listened has no record, and gives an empty
// name.
std::string CDescriptionChecker::nameOf(const CObject *object) const
{
    const std::map<const CObject *, ObjectInfo>::const_iterator found = m_objects.find(object);
    return found != m_objects.end() ? found->second.name : std::string();
}

// Numbers files from 0 in the order they are first mentioned; asking for a file gives it a number
// if it has none. The sort in finish puts findings of different files in this order.
std::size_t CDescriptionChecker::fileOrder(const std::string &file)
{
    const std::map<std::string, std::size_t>::const_iterator found = m_fileOrder.find(file);
    if (found != m_fileOrder.end())
        return found->second;
    // Taken before the insertion, because the subscript adds the key and so raises the size: the
    // first file must get 0 and the second 1.
    const std::size_t order = m_fileOrder.size();
    m_fileOrder[file] = order;
    return order;
}

// Makes the "path:line:column" text by which one message points at another place. Line and column
// start at 1, which stands if position sets neither.
std::string CDescriptionChecker::where(const std::string &file, zt_int32 offset)
{
    zt_int32 line = 1;
    zt_int32 column = 1;
    m_sources.position(file, offset, &line, &column);
    return CSourceFiles::displayPath(file) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Every finding of this class passes through here. It takes no lock and expects the caller to hold
// m_lock; the mutex is not recursive, so an observer method must not be called from another one
// either.
void CDescriptionChecker::add(CheckId check, const std::string &file, zt_int32 offset, const std::string &message)
{
    CFinding finding;
    finding.file = CSourceFiles::displayPath(file);
    finding.offset = offset;
    m_sources.position(file, offset, &finding.line, &finding.column);
    finding.check = check;
    finding.message = message;
    // Ordering uses the path as the loader gave it, not the display path. A file that has no
    // number yet gets one with its first finding.
    finding.fileOrder = fileOrder(file);
    // The count of findings so far, so it rises with each one added. It settles the order of two
    // findings at the same file and offset.
    finding.sequence = m_findings.size();
    m_findings.push_back(finding);
}

void CDescriptionChecker::add(CheckId check, const CEntryPlace &place, const std::string &message)
{
    add(check, place.file, place.offset, message);
}

// Names a reference the way its form writes it. XML gives 'speed'; compact text gives id 12 for
// plain digits, and id '1x' in quotes when the text is something else.
std::string CDescriptionChecker::label(const char *reference) const
{
    if (!m_compact)
        return quote(reference);
    return isPlainId(reference) ? std::string("id ") + reference : "id " + quote(reference);
}

// Falls back on the class for an object without a record, since there is no name to show. NULL is
// allowed as well, as classOf gives an empty class name for it.
std::string CDescriptionChecker::labelOf(const CObject *object) const
{
    const std::map<const CObject *, ObjectInfo>::const_iterator found = m_objects.find(object);
    if (found != m_objects.end())
        return label(found->second.name.c_str());
    return "an object of class " + classOf(object);
}

std::string CDescriptionChecker::classOf(const CObject *object) const
{
    return object != NULL ? object->className() : "";
}

void CDescriptionChecker::fileRead(const CFileRecord &file)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The first file of a load decides between compact and XML for the whole run, and label,
    // readsPastStops and many messages depend on it. The test must come before the push below,
    // which ends the emptiness it looks for.
    if (m_filesRead.empty())
        m_compact = file.compact;
    m_filesRead.push_back(file.path);
    // Called for its effect: the file takes its place in the order even if it has no finding now,
    // so that files sort as they were read and not as their first mistakes turned up.
    fileOrder(file.path);
    // The checker reads a file no further than the loader did: a compact
    // file up to the loader's buffer, an XML file up to what was read of it.
    static const std::size_t compactLimits[] = {CompactBuffer::kConfiguration, CompactBuffer::kFlash,
                                                CompactBuffer::kForm};
    // Both small arrays here are indexed by file.kind, so their rows must keep the order of that
    // enumeration: configuration, flash, form. A file that could not be opened or read has no
    // bytes to fetch.
    if (file.status == CFileRecord::Read || file.status == CFileRecord::Malformed)
        m_sources.read(file.path, file.compact ? compactLimits[file.kind] : file.length);
    static const char *const kinds[] = {"configuration file", "flash description", "form file"};
    const std::string kind = kinds[file.kind];
    switch (file.status) {
    case CFileRecord::Missing:
    case CFileRecord::Unreadable: {
        const std::string how = file.status == CFileRecord::Missing ? "opened" : "read";
        // A configuration has no entry that names it, so its finding stands on the file itself
        // with offset -1. A flash or form file is told at the entry naming it, which is the last
        // one configurationEntry stored; that entry must have been heard before its file.
        if (file.kind == ConfigurationFile)
            add(CheckFileMissing, file.path, -1, "the " + kind + " cannot be " + how);
        else
            add(CheckFileMissing, m_namingFile, m_namingEntry.offset,
                "the " + kind + " " + CSourceFiles::displayPath(file.path) + " cannot be " + how);
        return;
    }
    case CFileRecord::Malformed:
        checkMalformedXml(file);
        break;
    case CFileRecord::Read:
        break;
    }
    // What another process appends while the loader reads is not read:
    // the loader reads what the file held when it opened it.
    if (!file.compact && file.cut)
        add(CheckFileGrew, file.path, static_cast<zt_int32>(std::min<std::size_t>(file.length, 0x7FFFFFFF)),
            "the file grew while it was read: the loader read the " + number(file.length) +
                " bytes it held when opened, and nothing from here on");
    // Uses the bytes fetched above, so it has to follow m_sources.read. XML has no fixed buffer to
    // overrun and is covered by the cut test instead.
    if (file.compact && file.status == CFileRecord::Read)
        checkCompactText(file);
}

void CDescriptionChecker::checkMalformedXml(const CFileRecord &file)
{
    // The bytes the loader parsed, parsed again for the place and the words
    // of the mistake; the parser's own when they now parse.
    const std::string &bytes = m_sources.bytes(file.path);
    CXmlFault fault;
    if (!CXmlFile::findFault(bytes.data(), bytes.size(), fault)) {
        add(CheckFileMalformed, file.path, file.errorOffset, std::string("does not parse: ") + file.errorText);
        return;
    }
    // A negative opening means the fault has no opening place to point back to, and the message
    // then gets an empty text for it.
    const std::string opened = fault.opening >= 0 ? where(file.path, fault.opening) : std::string();
    add(CheckFileMalformed, file.path, fault.at,
        xmlFaultMessage(fault, opened) + " (the file does not parse: the loader reads none of it)");
}

// False for compact text whatever the loader is set to, because there a bad widget entry is
// skipped alone and the file is read on. It is false too before a loader is attached.
bool CDescriptionChecker::readsPastStops() const
{
    return !m_compact && m_loader != NULL && m_loader->readsPastStops();
}

void CDescriptionChecker::noteStop(const CWidgetRecord &entry, const std::string &parentAt)
{
    // insert reports whether the file is new to the set, so the first left-out entry of a file is
    // told as the stop and later ones in that file return here.
    if (!m_stoppedFiles.insert(entry.place.file).second)
        return;
    std::string message = "the loader stops reading " + CSourceFiles::displayPath(entry.place.file) + " here";
    // parentAt is filled when the entry fails because its parent was itself left out. If 'a' is
    // left out in one file and 'b' in a second file names it as parent, the second file's stop
    // explains itself by the place of 'a'.
    if (!parentAt.empty())
        message += ", where the parent " + label(entry.parent) + " is left out (" + parentAt + ")";
    add(CheckReadingStops, entry.place,
        message + ": the rest is checked as if this entry, and those under it, were left out");
}

// Adds to a missing image what the packet does hold: the nearest name if there is one, otherwise
// the first few names.
std::string CDescriptionChecker::packetHint(const CResManage *resources, const std::string &entryName)
{
    const std::string &packet = m_packets[resources];
    // The names of a packet are listed once and kept by its path, so many missing images in one
    // packet cost a single listing. An empty list is kept too.
    std::map<std::string, std::vector<std::string>>::iterator entries = m_packetEntries.find(packet);
    if (entries == m_packetEntries.end())
        entries = m_packetEntries.emplace(packet, packetEntryNames(packet)).first;
    const std::vector<std::string> &names = entries->second;
    const std::string nearest = nearestName(names, entryName);
    if (!nearest.empty())
        return didYouMean(nearest);
    if (names.empty())
        return ", which holds no entry";
    std::string holds = ", which holds ";
    const std::size_t shown = std::min(names.size(), kShownEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        // The word "and" goes before the last name just when the whole list is shown. Three names
        // give 'a', 'b' and 'c'; six give 'a', 'b', 'c', 'd' and 2 more, where the count below
        // supplies the "and".
        if (i > 0)
            holds += i + 1 == shown && names.size() == shown ? " and " : ", ";
        holds += quote(names[i]);
    }
    if (names.size() > shown)
        holds += " and " + number(names.size() - shown) + " more";
    return holds;
}

// Finds text the loader had in the file but did not walk. length is how far the loader went,
// goesOn whether the file holds more than was fetched here.
void CDescriptionChecker::checkCompactText(const CFileRecord &file)
{
    const std::string &bytes = m_sources.bytes(file.path);
    const bool goesOn = m_sources.goesOn(file.path);
    // Remembered before the returns below, so that finish can ask about an empty flash description
    // even when its text has a finding already.
    if (file.kind == FlashFile)
        m_flashTexts.insert(file.path);
    const std::size_t walked = std::min(file.length, bytes.size());
    const std::size_t nul = bytes.find('\0');
    // Without a NUL, find gives npos, which is larger than walked, and the check goes on. With
    // one, the return keeps the text behind it from being told a second time as past the buffer.
    if (nul < walked) {
        add(CheckTextTooLong, file.path, static_cast<zt_int32>(nul),
            "a NUL byte ends the text here: the rest is never read");
        return;
    }
    // Past the loader's buffer nothing is read here either: a file that goes
    // on past it is reported where the buffer ends, blanks or not.
    std::size_t unread = walked;
    while (unread < bytes.size() && isBlank(bytes[unread]))
        ++unread;
    // What the loader left is blank and the file ends there, so nothing of the description was
    // lost.
    if (unread >= bytes.size() && !goesOn)
        return;
    const zt_int32 at = static_cast<zt_int32>(std::min<std::size_t>(unread, 0x7FFFFFFF));
    if (file.kind == ConfigurationFile) {
        // Tells one lost last byte from text past the buffer. A file of 100 bytes walked to 99 and
        // ending in '>' has unread 99, and 99 + 1 is its size: a line break at the end cures it.
        // Ending in a blank, the same file has unread 100 and returned above.
        if (unread + 1 == bytes.size() && !goesOn && unread < CompactBuffer::kConfiguration - 1)
            add(CheckConfigLastByte, file.path, at,
                "the last byte of a configuration is never read: end the file with a line break");
        else
            add(CheckTextTooLong, file.path, at,
                "text from here on is never read: the loader scans the first 799 bytes of a configuration");
    } else if (file.kind == FormFile) {
        add(CheckTextTooLong, file.path, at,
            "text from here on is never read: the loader reads the first 110000 bytes of a form file");
    } else {
        add(CheckTextTooLong, file.path, at,
            "text from here on is never read: the loader reads the first 1500 bytes of a flash description");
    }
}

void CDescriptionChecker::configurationEntry(const CConfigurationRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Kept for fileRead: if the file this entry names cannot be opened, its finding is placed
    // here.
    m_namingEntry = entry.place;
    m_namingFile = entry.place.file;
    switch (entry.kind) {
    case CConfigurationRecord::ImagePacket:
    case CConfigurationRecord::FlashPacket: {
        // The packet is listed before it is known to be open, so a packet that was merely tried
        // counts among the files read. The path is also kept by its resource manager, from which
        // packetHint and finish find the name again.
        m_filesRead.push_back(entry.path);
        m_packets[entry.resources] = entry.path;
        if (entry.resources != NULL && !entry.resources->isOpen()) {
            const char *which = entry.kind == CConfigurationRecord::ImagePacket ? "image" : "flash";
            add(CheckPacketMissing, entry.place,
                std::string("the ") + which + " packet " + CSourceFiles::displayPath(entry.path) + " cannot be opened");
        }
        break;
    }
    case CConfigurationRecord::UnusedPacket:
        add(CheckPacketUnused, entry.place,
            m_compact ? "only the first two packet entries count (the image packet, then the flash's): this one "
                        "is not used"
                      : "only the first imagepacket entry counts: this one is not used");
        break;
    case CConfigurationRecord::Flash:
        // Decides at the end how a file entry met before the flash entry is explained: put it
        // after, or there is no flash entry at all.
        m_flashSeen = true;
        break;
    case CConfigurationRecord::Form:
        break;
    }
}

void CDescriptionChecker::checkCompactId(const CEntryPlace &place, const char *id, const char *what)
{
    // An empty id passes without a finding, since a parent may be absent and a missing id has a
    // finding of its own in widgetEntry.
    if (id[0] == '\0' || isPlainId(id))
        return;
    add(CheckIdText, place,
        std::string(what) + " " + quote(id) + " is not plain digits: the loader reads it as " +
            std::to_string(CObjectManager::readId(id)));
}

// Gives the offset just past the </w> that closes the widget entry at offset, counting nested
// entries. In "<w 1><w></w></w>" from 0, the depth goes to 2 at 5, back to 1 at 8 and to 0 at 12,
// and the result is 16.
zt_int32 CDescriptionChecker::compactEntryEnd(const std::string &file, zt_int32 offset)
{
    const std::string &bytes = m_sources.bytes(file);
    std::size_t depth = 1;
    // Starts 3 bytes on, past "<w " itself, because the depth of 1 counts that entry already.
    for (std::size_t pos = static_cast<std::size_t>(offset) + 3; pos < bytes.size(); ++pos) {
        if (bytes[pos] != '<')
            continue;
        if (startsWith(bytes, pos, "</w>")) {
            if (--depth == 0)
                return static_cast<zt_int32>(std::min<std::size_t>(pos + 4, 0x7FFFFFFF));
        } else if (startsWith(bytes, pos, "<w")) {
            ++depth;
        }
    }
    // No closing tag was found: the largest offset makes the rest of the file belong to the entry.
    return 0x7FFFFFFF;
}

void CDescriptionChecker::widgetEntry(const CWidgetRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Noted so that finish does not call the flash description empty. Such an entry makes no
    // object here, so none of the checks below apply.
    if (entry.outcome == CWidgetRecord::Flash) {
        m_flashEntryHeard = true;
        return;
    }
    const std::string self = label(entry.name);
    // Read past the stops, where the loader stops is told once per file.
    const bool readsPast = readsPastStops();
    // Says what the failure costs: compact text loses the entry, XML the rest of the file. When
    // the loader reads on past its stops this stays empty, as noteStop tells it once.
    const std::string tail =
        m_compact   ? " (the entry is skipped)"
        : readsPast ? ""
                    : " (the rest of " + CSourceFiles::displayPath(entry.place.file) + " is not read)";
    // Read past the stops: the entry's parent was left out before it.
    const std::map<std::string, std::string>::const_iterator parentLeftOut =
        readsPast && entry.outcome == CWidgetRecord::ParentMissing ? m_leftOut.find(entry.parent) : m_leftOut.end();
    if (m_compact) {
        checkCompactId(entry.place, entry.name, "id");
        checkCompactId(entry.place, entry.parent, "parent id");
    }
    switch (entry.outcome) {
    // The record says that nothing was made but not why, so the causes are tried in turn and an
    // unregistered class is what remains. Range comes before rising: id -1 with 7 as the highest
    // is out of range, while 5 or 7 again does not rise.
    case CWidgetRecord::NotMade: {
        const zt_int32 id = CObjectManager::readId(entry.name);
        if (entry.name[0] == '\0')
            add(CheckMissingField, entry.place,
                std::string("widget entry without ") + (m_compact ? "an id" : "a name") + tail);
        else if (m_compact && (id < 0 || id >= CObjectManager::SlotCount))
            add(CheckIdRange, entry.place, "id " + std::to_string(id) + " is outside 0 to 999" + tail);
        else if (m_compact && id <= entry.highestId)
            add(CheckIdNotRising, entry.place,
                "id " + std::to_string(id) + " does not rise above " + std::to_string(entry.highestId) +
                    ", the highest so far, and names no object" + tail);
        else if (entry.className[0] == '\0')
            add(CheckMissingField, entry.place, "widget entry " + self + " has no class" + tail);
        else
            add(CheckUnknownClass, entry.place,
                "no producer is registered for class " + quote(entry.className) + classHint(entry.className) + tail);
        break;
    }
    case CWidgetRecord::ParentMissing:
        // Under an entry left out, it is left out too: that entry's own
        // finding says why.
        if (parentLeftOut != m_leftOut.end())
            break;
        // A near name is offered for XML alone; in compact text the parent is a number, and a near
        // number would say nothing.
        add(CheckMissingParent, entry.place,
            "parent " + label(entry.parent) + " of " + self + " is not defined before it" +
                (m_compact ? std::string() : didYouMean(nearestName(m_definedNames, entry.parent))) + tail);
        break;
    case CWidgetRecord::Found: {
        const std::map<const CObject *, ObjectInfo>::const_iterator known = m_objects.find(entry.object);
        // The object was not made by an entry this checker heard, so there is no first place or
        // class to compare with.
        if (known == m_objects.end())
            break;
        // Another class is a conflict with or without a parent. With the same class, a finding is
        // made when the entry names a parent; without one it passes silently.
        if (known->second.className != entry.className)
            add(CheckClassConflict, entry.place,
                self + " is defined again as " + quote(entry.className) + ", but it is a " + known->second.className +
                    " (made at " + known->second.where + ")");
        else if (entry.parent[0] != '\0')
            add(CheckDefinedAgain, entry.place,
                self + " is defined again (first at " + known->second.where + "): this entry changes that object");
        break;
    }
    case CWidgetRecord::Made: {
        ObjectInfo info;
        info.name = entry.name;
        info.className = entry.className;
        info.where = where(entry.place.file, entry.place.offset);
        // Labels, the class comparison and "made at" texts all draw on this record later, so it is
        // filled as soon as the object exists.
        m_objects[entry.object] = info;
        m_definedNames.push_back(entry.name);
        break;
    }
    case CWidgetRecord::Flash:
        break;
    }
    // An entry without an object must not cause a trail of further findings. Compact text marks
    // the entry's span quiet for classifyCompactPassed; XML read past its stops remembers the
    // name, so that entries under it, and those under them in turn, are known to be left out.
    if (entry.outcome == CWidgetRecord::NotMade || entry.outcome == CWidgetRecord::ParentMissing) {
        if (m_compact) {
            m_quietFile = entry.place.file;
            m_quietUntil = compactEntryEnd(m_quietFile, entry.place.offset);
        } else if (readsPast) {
            // noteStop goes first, while parentLeftOut still holds the parent's place; the line
            // after it writes to the same map.
            noteStop(entry, parentLeftOut != m_leftOut.end() ? parentLeftOut->second : std::string());
            m_leftOut[entry.name] = where(entry.place.file, entry.place.offset);
        }
        return;
    }
    // A later entry has made or found an object of this name, so what refers to it from now on is
    // no longer hanging on a left-out entry.
    if (readsPast)
        m_leftOut.erase(entry.name);
    if (entry.kind == FlashFile && std::strcmp(entry.className, "CStartupFlash") != 0)
        add(CheckFlashNotPlayed, entry.place,
            self + " is made but does not play: only a widget of class CStartupFlash does");
    if (entry.active[0] != '\0' && !entry.becameActive) {
        // Compact text takes exactly "1"; for XML the loader's own test is asked, so the two
        // cannot drift apart. A parent is looked at before the value, because under a parent even
        // a good value is not read.
        const bool counts = m_compact ? std::strcmp(entry.active, "1") == 0 : Formloom::isActiveValue(entry.active);
        if (entry.parent[0] != '\0')
            add(CheckActiveIgnored, entry.place, "active is not read for a widget with a parent");
        else if (!counts)
            add(CheckActiveValue, entry.place,
                "active value " + quote(entry.active) + " does not count: write " +
                    (m_compact ? "1" : "1, true or TRUE"));
        else
            add(CheckActiveIgnored, entry.place,
                self + " is a " + classOf(entry.object) + ", not a widget: it cannot be the active form");
    }
    if (entry.becameActive) {
        // Naming the same object active again replaces nothing and is not reported.
        if (m_activeForm != NULL && m_activeForm != entry.object)
            add(CheckActiveReplaced, entry.place,
                self + " replaces " + labelOf(m_activeForm) + " (" + m_activeWhere + ") as the active form");
        m_activeForm = entry.object;
        m_activeWhere = where(entry.place.file, entry.place.offset);
    }
}

void CDescriptionChecker::widgetEntryEnd(const CEntryPlace &entry, bool closed)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!closed)
        add(CheckUnclosedEntry, entry, "widget entry without its closing </w>: its body runs to the end of the file");
}

// Most outcomes carry their reason with them and become a message directly. Refused and Set do not
// say enough, and go to the two methods below.
void CDescriptionChecker::propertyEntry(const CPropertyRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string property = quote(entry.name);
    switch (entry.outcome) {
    case CPropertyRecord::Skipped:
        if (entry.name[0] == '\0')
            add(CheckPropertySkipped, entry.place, "property entry without a name is skipped");
        else
            add(CheckPropertySkipped, entry.place,
                "property " + property + " without a " + (m_compact ? "type" : "class") + " is skipped");
        break;
    // There is no object to set the property on. A child-widget block without a target gets its
    // finding from childBlock, not once for each property in it.
    case CPropertyRecord::NoTarget:
        break;
    case CPropertyRecord::UnknownType:
        add(CheckUnknownType, entry.place,
            "unknown type " + quote(entry.typeName) + " of property " + property +
                ": write a type the variant knows (int, bool, string, zt_uint16, ...) or image, color, rect, font");
        break;
    case CPropertyRecord::NoImagePacket:
        add(CheckNoImagePacket, entry.place,
            std::string(resourceTypeName(entry.resourceType)) + " value of property " + property +
                " needs an image packet, and " +
                (m_compact ? "the configuration names none" : "no imagepacket entry comes before it"));
        break;
    case CPropertyRecord::Malformed:
        add(CheckBadValue, entry.place,
            std::string(resourceTypeName(entry.resourceType)) + " value " + quote(entry.value) + " of property " +
                property + " is malformed: write " + expectedForm(entry.resourceType));
        break;
    case CPropertyRecord::ImageNumberOutOfRange:
        add(CheckImageNumber, entry.place,
            "image number " + quote(entry.value) + " is outside 0 to 200: nothing is set");
        break;
    case CPropertyRecord::Refused:
        checkRefusedProperty(entry);
        break;
    case CPropertyRecord::Set:
        checkSetProperty(entry);
        break;
    }
}

// Works out why the object refused a value by going through the conditions one after another: the
// property exists, it can be written, the kind of value fits, the text converts to its own type,
// and then to the property's type. Each test relies on those before it having passed.
void CDescriptionChecker::checkRefusedProperty(const CPropertyRecord &entry)
{
    const CMetaClass *meta = entry.target->getMetaObject();
    const std::string owner = classOf(entry.target);
    const std::string property = quote(entry.name);
    const zt_int32 index = meta->indexOfProperty(entry.name);
    CMetaProperty described;
    if (index < 0 || !meta->propertyAt(index, &described)) {
        const std::string nearest = nearestProperty(meta, entry.name);
        add(CheckUnknownProperty, entry.place,
            owner + " has no property " + property +
                (nearest.empty() ? "" : " (did you mean " + quote(nearest) + "?)"));
        return;
    }
    // Just a plain No ends here. Another answer leaves the question open, and the value is
    // examined instead.
    if (CPropertyAccessors::canWrite(described.owner, described.localIndex) == CPropertyAccessors::No) {
        add(CheckReadOnlyProperty, entry.place, "property " + property + " of " + owner + " has no WRITE accessor");
        return;
    }
    const std::string takes = describedType(described.type);
    // -1 marks a value the variant reads. With a resource type, the value itself was found, so its
    // kind must be what the property refuses.
    if (entry.resourceType != -1) {
        add(CheckTypeMismatch, entry.place,
            "property " + property + " of " + owner + " takes " + takes + ", not " + entry.typeName);
        return;
    }
    // Makes the value again from the entry's type name and text. If it is not valid, the text
    // already fails its own declared type, whatever the property would take.
    const CZTVariant value(CZTVariant::metaTypeForName(entry.typeName), entry.value);
    if (!value.isValid()) {
        add(CheckBadValue, entry.place, "value " + quote(entry.value) + " does not convert to " + entry.typeName);
        return;
    }
    // The variant has no id for the property's type, so no plain value can become one. The message
    // uses the described name, for instance image where the property holds a CHMIImage*.
    if (CZTVariant::metaTypeForName(described.type) < 0) {
        add(CheckTypeMismatch, entry.place,
            "property " + property + " of " + owner + " takes " + takes + ", not " + entry.typeName);
        return;
    }
    // What is left: the value is good for the type the entry declares, but not for that of the
    // property.
    add(CheckBadValue, entry.place,
        "value " + quote(entry.value) + " does not convert to " + described.type + ", the type of property " +
            property + " of " + owner);
}

// A property that was set can still be wrong: a resource value may be of another kind than the
// property takes. It also queues images, whose entries in the packet are looked up later by
// finish.
void CDescriptionChecker::checkSetProperty(const CPropertyRecord &entry)
{
    if (entry.resourceType != -1) {
        const CMetaClass *meta = entry.target->getMetaObject();
        CMetaProperty described;
        if (meta->propertyAt(meta->indexOfProperty(entry.name), &described) &&
            std::strcmp(described.type, pointerTypeFor(entry.resourceType)) != 0) {
            add(CheckTypeMismatch, entry.place,
                "property " + quote(entry.name) + " of " + classOf(entry.target) + " takes " +
                    describedType(described.type) + ", not " + entry.typeName);
            // A value of the wrong kind is not queued, or a missing image would be told on top of
            // the mismatch.
            return;
        }
    }
    // The packet entry's name and the written value are both kept: when a number led to no entry
    // the name is empty, and finish then shows the number.
    if (entry.image != NULL) {
        PendingImage image = {entry.place, entry.place.file,         entry.image->entryName().getString(),
                              entry.value, entry.image->resources(), false};
        m_images.push_back(image);
    }
    // The flash takes its images as plain text, so there is no image object to ask and the value
    // itself serves as entry name. The resources may be NULL here; finish turns that into the
    // finding about the missing packet.
    if (entry.resourceType == -1 && std::strcmp(entry.name, "images") == 0 && entry.target->inherits("CStartupFlash") &&
        m_loader != NULL) {
        // The XML flash plays from the image packet, the compact one from
        // the second packet entry.
        CResManage *resources = m_compact ? m_loader->flashResources() : m_loader->imageResources();
        PendingImage image = {entry.place, entry.place.file, entry.value, entry.value, resources, true};
        m_images.push_back(image);
    }
}

void CDescriptionChecker::childBlock(const CChildBlockRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string block = "child-widget block " + std::to_string(entry.position) + " of " + labelOf(entry.owner);
    if (m_compact) {
        // "<w" then fields before its ">": a widget entry written inside
        // another, which the loader takes for a block.
        const std::string &bytes = m_sources.bytes(entry.place.file);
        const std::size_t close = bytes.find('>', static_cast<std::size_t>(entry.place.offset));
        const std::size_t quoteAt = bytes.find('"', static_cast<std::size_t>(entry.place.offset));
        // A quote before the tag's '>' shows fields, which a plain block "<w>" has not. The npos
        // test matters: without any '>' close would be npos, and a quote anywhere later in the
        // file would count.
        if (quoteAt < close && close != std::string::npos)
            add(CheckNestedWidget, entry.place,
                "a widget entry inside another is read as " + block + ": close the outer entry with </w> first");
    }
    if (entry.target != NULL)
        return;
    // Child blocks address the widgets a widget brings with it, so an owner of another kind can
    // have none and needs other words.
    CWidget *owner = CWidget::fromObject(entry.owner);
    if (owner == NULL) {
        add(CheckChildBlock, entry.place,
            block + " is skipped: a " + classOf(entry.owner) + " is no widget and has no own child widgets");
        return;
    }
    const std::size_t count = owner->getChildWidgets().size();
    std::string has = "no own child widgets";
    // Blocks count from 0: one child widget is block 0, and three give "3 own child widgets
    // (blocks 0 to 2)". The subtraction runs just for counts above 1.
    if (count == 1)
        has = "1 own child widget (block 0)";
    else if (count > 1)
        has = number(count) + " own child widgets (blocks 0 to " + number(count - 1) + ")";
    add(CheckChildBlock, entry.place, block + " is skipped: a " + classOf(entry.owner) + " has " + has);
}

void CDescriptionChecker::containerEntry(const CContainerRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string kind = containerEntryName(entry.kind);
    if (entry.outcome == CContainerRecord::Ignored) {
        add(CheckContainerIgnored, entry.place,
            kind + " entry is not read under class " + quote(entry.ownerClass) + ": only a " +
                containerClass(entry.kind) + " entry reads it");
        return;
    }
    // Both references are passed on even for a kind that uses one; an empty one is ignored by
    // checkCompactId.
    if (m_compact) {
        checkCompactId(entry.place, entry.references[0], (kind + " id").c_str());
        checkCompactId(entry.place, entry.references[1], (kind + " id").c_str());
    }
    if (entry.kind == CContainerRecord::Page && entry.extra[0] != '\0' && std::strcmp(entry.extra, "1") != 0)
        add(CheckActiveValue, entry.place, "page active value " + quote(entry.extra) + " does not count: write 1");
    if (entry.outcome == CContainerRecord::Refused)
        checkRefusedContainer(entry);
}

void CDescriptionChecker::checkRefusedContainer(const CContainerRecord &entry)
{
    const std::string kind = containerEntryName(entry.kind);
    const char *container = containerClass(entry.kind);
    // The owner is settled first, because the reasons further down speak of a container of the
    // right class. A NULL owner ends here too.
    if (entry.owner == NULL || !entry.owner->inherits(container)) {
        add(CheckContainerRefused, entry.place,
            labelOf(entry.owner) + " is a " + classOf(entry.owner) + ", not a " + container + ": its " + kind +
                " entry does nothing");
        return;
    }
    const CContainerEntryForm &form = containerEntryForm(entry.kind);
    bool missing = false;
    // form.references says how many objects this kind of entry names, and roles gives the word for
    // each, so two missing ones get two findings.
    for (zt_int32 i = 0; i < form.references; ++i) {
        const char *role = form.roles[i];
        if (entry.objects[i] != NULL)
            continue;
        missing = true;
        // A map entry has its object made from the class in extra instead of looking one up, so no
        // object means that no producer made it.
        if (entry.kind == CContainerRecord::Map)
            add(CheckUnknownClass, entry.place,
                "map " + label(entry.references[0]) + " cannot be made: no producer is registered for class " +
                    quote(entry.extra) + didYouMean(nearestName(CClassFactory::registeredClassNames(), entry.extra)));
        else if (!isLeftOut(entry.references[i]))
            add(CheckMissingObject, entry.place,
                std::string(role) + " " + label(entry.references[i]) + " names no object defined before it");
    }
    // Needed before the switch, which uses the objects without testing them. A reference that was
    // left out adds no finding above but is still missing, and returns here as well.
    if (missing)
        return;
    CObject *first = entry.objects[0];
    CObject *second = entry.objects[1];
    const std::string firstIs = labelOf(first) + ", a " + classOf(first);
    // The objects exist and the owner has the right class, so each case tests what its container
    // asks of them. The last branch of a case names the reason that remains, such as an object
    // that is in the group already.
    switch (entry.kind) {
    case CContainerRecord::Content:
        if (dynamic_cast<IScrollable *>(first) == NULL)
            add(CheckContainerRefused, entry.place, firstIs + ", cannot be scroll content: it is not scrollable");
        else
            add(CheckContainerRefused, entry.place,
                "the scroll bar does not take " + labelOf(first) + " as its content");
        break;
    case CContainerRecord::Button:
        if (!first->inherits("CButton"))
            add(CheckContainerRefused, entry.place, firstIs + ", is no button: a CButtonGroup takes CButton objects");
        else
            add(CheckContainerRefused, entry.place, labelOf(first) + " is in the group already");
        break;
    case CContainerRecord::Page:
        if (!first->inherits("CButton"))
            add(CheckContainerRefused, entry.place, "page button " + firstIs + ", is no button");
        else if (CWidget::fromObject(second) == NULL)
            add(CheckContainerRefused, entry.place,
                "page panel " + labelOf(second) + ", a " + classOf(second) + ", is no widget");
        else if (first == second)
            add(CheckContainerRefused, entry.place, "the page's button and panel are the same object");
        else
            add(CheckContainerRefused, entry.place,
                labelOf(first) + " or " + labelOf(second) + " is on a page of " + labelOf(entry.owner) + " already");
        break;
    case CContainerRecord::Deco: {
        // The cast rests on the inherits test at the top, which returned for an owner that is not
        // of this entry's container class.
        const CTabControl *tabs = static_cast<const CTabControl *>(entry.owner);
        bool isPage = false;
        // Looks for the panel among the pages already added, so a page entry has to come before
        // the decoration that names it.
        for (zt_int32 i = 0; i < tabs->pageCount(); ++i)
            isPage = isPage || tabs->pagePanel(i) == CWidget::fromObject(first);
        if (!isPage)
            add(CheckContainerRefused, entry.place,
                "decoration panel " + labelOf(first) + " is no page of " + labelOf(entry.owner) +
                    ": add it with a page entry first");
        else if (CWidget::fromObject(second) == NULL)
            add(CheckContainerRefused, entry.place,
                "decoration " + labelOf(second) + ", a " + classOf(second) + ", is no widget");
        else
            add(CheckContainerRefused, entry.place, labelOf(second) + " decorates that page already");
        break;
    }
    case CContainerRecord::Map:
        add(CheckContainerRefused, entry.place, firstIs + ", is no map: a CMapPanel takes a CMap");
        break;
    }
}

void CDescriptionChecker::connectionEntry(const CConnectionRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    switch (entry.outcome) {
    case CConnectionRecord::Incomplete:
        add(CheckConnectionIncomplete, entry.place,
            "a connection needs four elements (sender, signal, receiver, member); this one has " +
                std::to_string(entry.elementCount));
        break;
    case CConnectionRecord::NoKind:
        if (m_compact)
            add(CheckConnectionKind, entry.place,
                "the fourth tag " + quote(entry.memberKind) + " is neither si nor ch: nothing is connected");
        else
            add(CheckConnectionKind, entry.place,
                "the fourth element <" + printable(entry.memberKind) +
                    "> is neither <signal> nor <channel>: nothing is connected");
        break;
    case CConnectionRecord::Refused:
        checkRefusedConnection(entry);
        break;
    case CConnectionRecord::Connected:
        break;
    }
    // Odd ids are told on connections that worked too, since the loader may have read them as
    // other numbers than were meant.
    if (m_compact && entry.outcome != CConnectionRecord::NoKind) {
        checkCompactId(entry.place, entry.sender, "sender id");
        checkCompactId(entry.place, entry.receiver, "receiver id");
    }
}

// Retraces a refused connection from the objects to the member names, then the arguments, and last
// a signal sent to itself. Mistakes of the same step are told together, so an author sees both
// ends at once.
void CDescriptionChecker::checkRefusedConnection(const CConnectionRecord &entry)
{
    bool missing = false;
    if (entry.senderObject == NULL) {
        if (!isLeftOut(entry.sender))
            add(CheckMissingObject, entry.place,
                "sender " + label(entry.sender) + " names no object defined before it");
        // Set even when the sender was left out and told elsewhere: without an object there is no
        // metaclass to ask below.
        missing = true;
    }
    if (entry.receiverObject == NULL) {
        if (!isLeftOut(entry.receiver))
            add(CheckMissingObject, entry.place,
                "receiver " + label(entry.receiver) + " names no object defined before it");
        missing = true;
    }
    if (missing)
        return;
    // XML writes the word channel and compact text ch; with NoKind handled by the caller, anything
    // else is a signal.
    const bool toChannel = std::strcmp(entry.memberKind, "channel") == 0 || std::strcmp(entry.memberKind, "ch") == 0;
    const CMetaClass *senderMeta = entry.senderObject->getMetaObject();
    const CMetaClass *receiverMeta = entry.receiverObject->getMetaObject();
    const zt_int32 signal = senderMeta->indexOfSignal(entry.signal);
    if (signal < 0) {
        std::string message = classOf(entry.senderObject) + " has no signal " + quote(entry.signal);
        // The name exists but as the other kind of member, which is likelier a mix-up than a
        // misspelling, so the message says so.
        if (senderMeta->indexOfChannel(entry.signal) >= 0)
            message += " (it is a channel, which sends nothing)";
        add(CheckUnknownSignal, entry.place, message);
    }
    const zt_int32 member =
        toChannel ? receiverMeta->indexOfChannel(entry.member) : receiverMeta->indexOfSignal(entry.member);
    if (member < 0) {
        std::string message =
            classOf(entry.receiverObject) + " has no " + (toChannel ? "channel " : "signal ") + quote(entry.member);
        const bool otherKind = toChannel ? receiverMeta->indexOfSignal(entry.member) >= 0
                                         : receiverMeta->indexOfChannel(entry.member) >= 0;
        if (otherKind && toChannel)
            message += m_compact ? " (it is a signal: tag it si)" : " (it is a signal: write <signal> for it)";
        else if (otherKind)
            message += m_compact ? " (it is a channel: tag it ch)" : " (it is a channel: write <channel> for it)";
        add(CheckUnknownMember, entry.place, message);
    }
    // Returns after both names were looked up, because methodAt below needs two valid indexes.
    if (signal < 0 || member < 0)
        return;
    CMetaMethod sent;
    CMetaMethod received;
    // The signal's signature goes first and the receiver's second: the question is whether the
    // receiver reads more than the signal sends.
    if (senderMeta->methodAt(signal, &sent) && receiverMeta->methodAt(member, &received) &&
        !CMetaClass::argumentsMatch(sent.signature, received.signature)) {
        add(CheckConnectionArguments, entry.place,
            std::string(toChannel ? "channel " : "signal ") + quote(received.signature) + " of " +
                classOf(entry.receiverObject) + " reads arguments the signal " + quote(sent.signature) +
                " does not send");
        return;
    }
    // Equal indexes on one object mean the same method, so the signal would set itself off. A
    // refusal with no cause found so far gets the general words.
    if (entry.senderObject == entry.receiverObject && signal == member)
        add(CheckConnectionRefused, entry.place,
            "signal " + quote(entry.signal) + " is forwarded to itself: not connected");
    else
        add(CheckConnectionRefused, entry.place, "the connection is refused");
}

void CDescriptionChecker::passedOver(const CPassedRecord &entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // XML gives the element's name, and the hint for its context says what is read there. Compact
    // text gives just an offset, so the bytes there have to be looked at.
    if (entry.element != NULL) {
        add(CheckNotRead, entry.place,
            "element <" + printable(entry.element) + "> is not read here: " + kPassedHints[entry.context]);
        return;
    }
    classifyCompactPassed(entry);
}

void CDescriptionChecker::classifyCompactPassed(const CPassedRecord &entry)
{
    const std::string file = entry.place.file;
    const zt_int32 offset = entry.place.offset;
    // Inside a left-out entry, or the rest of a misplaced connection, each '<' would be one more
    // finding for the same mistake. The two configuration contexts are exempt, since the quiet
    // span belongs to widget text.
    if (file == m_quietFile && offset < m_quietUntil && entry.context != CPassedRecord::ConfigurationRoot &&
        entry.context != CPassedRecord::AfterFlash)
        return;
    const std::string &bytes = m_sources.bytes(file);
    const std::size_t at = static_cast<std::size_t>(offset);
    // The file may have changed since the loader read it.
    if (offset < 0 || at >= bytes.size() || startsWith(bytes, at, "</"))
        return;
    // Cuts the tag out for the message, at a blank, '>', quote or the next '<', and at 20 bytes at
    // most: "<button 4>" gives '<button'. It begins after the first '<', which would otherwise end
    // it at once.
    std::size_t end = at + 1;
    while (end < bytes.size() && end - at < 20 && !isBlank(bytes[end]) && bytes[end] != '>' && bytes[end] != '"' &&
           bytes[end] != '<')
        ++end;
    const std::string tag = quote(bytes.substr(at, end - at));
    const auto has = [&bytes, at](const char *literal) { return startsWith(bytes, at, literal); };
    const bool container = has("<content") || has("<button") || has("<page") || has("<deco") || has("<map");
    switch (entry.context) {
    case CPassedRecord::ConfigurationRoot:
        // Whether a flash entry follows is not known yet, so this waits for finish, which words it
        // by m_flashSeen.
        if (has("<file"))
            m_filesBeforeFlash.push_back(std::make_pair(file, offset));
        else
            add(CheckNotRead, entry.place,
                tag + " begins no configuration entry (<imagepacket, <flashpacket, <flash, <file): it is not read");
        break;
    case CPassedRecord::AfterFlash:
        if (has("<imagepacket") || has("<flashpacket"))
            add(CheckPacketAfterFlash, entry.place,
                "a packet entry after the <flash entry is never read: put it before");
        else if (has("<flash"))
            add(CheckNotRead, entry.place, "a second <flash entry is not read");
        else
            add(CheckNotRead, entry.place, tag + " is not read: after the <flash entry only <file entries are");
        break;
    // The order of these tests matters. "<content" also begins with "<con", so containers are
    // tested before connections; and a "<w" that arrives here lacks the blank that would have made
    // it an entry.
    case CPassedRecord::FormRoot:
        if (has("<p "))
            add(CheckNotRead, entry.place, "a property entry outside a widget entry is not read");
        else if (container)
            add(CheckNotRead, entry.place, "a " + tag + " entry outside a widget entry is not read");
        else if (has("<w"))
            add(CheckNotRead, entry.place, tag + " is not read: a widget entry begins with '<w' and a blank");
        else if (has("<con"))
            add(CheckNotRead, entry.place, tag + " is not read: a connection begins with '<con>'");
        else
            add(CheckNotRead, entry.place, tag + " begins no entry of a form file (<w , <con>): it is not read");
        break;
    case CPassedRecord::WidgetBody:
        if (has("<con>")) {
            add(CheckNotRead, entry.place,
                "a connection inside a widget entry is not read: put it after the entry's </w>");
            // Its own elements are walked past too.
            const std::size_t close = bytes.find("</con>", at);
            // Quiet up to </con>, or to the end of the text when it is not closed. The one span
            // held is replaced, which is enough because passed text comes in reading order.
            m_quietFile = file;
            m_quietUntil = close == std::string::npos ? 0x7FFFFFFF : static_cast<zt_int32>(close);
        } else if (has("<p"))
            add(CheckNotRead, entry.place, tag + " is not read: a property entry begins with '<p' and a blank");
        else
            add(CheckNotRead, entry.place, tag + " begins no entry a widget entry reads: it is not read");
        break;
    default:
        add(CheckNotRead, entry.place, tag + " is not read: a child-widget block reads property entries only");
        break;
    }
}

void CDescriptionChecker::fieldCut(const CFieldCutRecord &field)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string &bytes = m_sources.bytes(field.file);
    // substr throws when it starts past the end, so the offset is held between 0 and the size; the
    // file may have given fewer bytes here than the loader saw. A field of 40 bytes with capacity
    // 32 is then quoted whole, and again as its first 32 bytes.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(field.offset, 0)), bytes.size());
    add(CheckFieldCapacity, field.file, field.offset,
        std::string(field.what) + " " + quote(bytes.substr(at, field.length)) + " is " + number(field.length) +
            " bytes, over its capacity of " + number(field.capacity) + ": the loader reads " +
            quote(bytes.substr(at, field.capacity)));
}

void CDescriptionChecker::finish()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const PendingImage &image : m_images) {
        if (image.resources == NULL) {
            // One missing packet concerns each image of the flash alike, so it is told at the
            // first of them and the rest pass silently.
            if (image.flash && !m_flashPacketReported) {
                add(CheckFlashNoPacket, image.file, image.place.offset,
                    m_compact ? "the flash plays from the second packet entry, and the configuration has fewer "
                                "than two"
                              : "the flash plays from the image packet, and no imagepacket entry comes before "
                                "the flash entry");
                m_flashPacketReported = true;
            }
            continue;
        }
        // A packet that cannot be opened is reported once, at its entry.
        if (!image.resources->isOpen())
            continue;
        const std::string packet = CSourceFiles::displayPath(m_packets[image.resources]);
        // A written number matched no entry, so there is no name to look for, and the message
        // shows the number instead.
        if (image.entryName.empty()) {
            add(CheckImageMissing, image.file, image.place.offset,
                "no entry of the image packet " + packet + " is numbered " + printable(image.written) +
                    " (a file named " + printable(image.written) + ".png, for one)");
            continue;
        }
        char *data = NULL;
        std::uint32_t size = 0;
        // Reading the entry is the test of whether the packet holds it. The data is not used, but
        // must be released again.
        if (image.resources->readEntry(image.entryName, &data, &size)) {
            image.resources->releaseEntry(data);
            continue;
        }
        add(CheckImageMissing, image.file, image.place.offset,
            std::string(image.flash ? "flash image " : "image ") + quote(image.entryName) + " is not in the " +
                (image.flash && m_compact ? "flash" : "image") + " packet " + packet +
                packetHint(image.resources, image.entryName));
    }
    // Emptied once told, as are the two lists below, so a second call does not add the same
    // findings again.
    m_images.clear();
    for (const std::pair<std::string, zt_int32> &entry : m_filesBeforeFlash)
        add(CheckFileBeforeFlash, entry.first, entry.second,
            m_flashSeen ? "a <file entry before the <flash entry is never read: put it after"
                        : "a <file entry is never read: the configuration has no <flash entry, and form files are "
                          "read only after it");
    m_filesBeforeFlash.clear();
    if (!m_flashEntryHeard) {
        for (const std::string &flash : m_flashTexts) {
            const std::string &bytes = m_sources.bytes(flash);
            // A description that is empty or all blanks is let pass; text without any widget entry
            // is what gets the warning.
            if (std::find_if(bytes.begin(), bytes.end(), [](char c) { return !isBlank(c); }) != bytes.end())
                add(CheckFlashEmpty, flash, 0,
                    "the flash description holds no widget entry ('<w '): nothing is applied to the flash");
        }
    }
    m_flashTexts.clear();
    // Findings made here come last in m_findings but belong further up, so all are sorted by file,
    // offset and sequence. One at offset 40 added now goes before one at 90 added during the load,
    // and offset -1 goes before both.
    std::stable_sort(m_findings.begin(), m_findings.end(), [](const CFinding &a, const CFinding &b) {
        if (a.fileOrder != b.fileOrder)
            return a.fileOrder < b.fileOrder;
        if (a.offset != b.offset)
            return a.offset < b.offset;
        return a.sequence < b.sequence;
    });
}

ZT_END_NAMESPACE
