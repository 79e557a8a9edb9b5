// The loader's compact path: the configuration text, the flash on its own
// thread, and the form files' widget and connection entries.
#include "src/navi/formloom/formloom.h"

#include "platform/basalt/dir.h"
#include "platform/basalt/object.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/descriptionfiles.h"
#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"
#include "src/navi/formloom/typenamememo.h"
#include "src/navi/formloom/widgetassembly.h"

#include <cstdlib>
#include <cstring>

// Walks texts held in memory by position: loadEx goes forward once through the configuration in
// two stages, packets up to the first flash entry, then form file names behind it. Each form text
// is walked the same way for widget and connection entries, whose ids are looked up in the object
// manager at that moment, so an entry can name just the objects that exist by then. Properties and
// container entries end in applyPropertyWith and applyContainerWith, which do not depend on this
// syntax. The flash may run on its own thread meanwhile and comes back through noteFlashEntryEx
// and applyFlashPropertyEx, so both must stay clear of the form reader's state.
ZT_BEGIN_NAMESPACE

namespace CC = CompactCapacity;

namespace {

// What parseContainerEx gives when no entry of the class stands there.
const std::size_t kNoEntry = static_cast<std::size_t>(-1);

// A copy the flash thread owns and frees.
zt_char *ownedCopy(const zt_char *text, std::size_t length)
{
    // The extra byte holds the terminator, so a length of 0 still gives an empty text and not
    // NULL. The block comes from malloc and has to be released with free.
    zt_char *copy = static_cast<zt_char *>(std::malloc(length + 1));
    if (copy != NULL) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    // NULL when the allocation failed; holdsFlashEntry takes that as a text without an entry.
    return copy;
}

// Whether the flash's own reader finds a widget entry in text, as
// CStartupFlash::loadStartupFormsEx looks for one.
bool holdsFlashEntry(const zt_char *text)
{
    if (text == NULL)
        return false;
    // The length is taken up to the first zero byte, so an entry behind one is not found.
    const CCompactText flashText(text, std::strlen(text));
    return flashText.find(0, "<w ") < flashText.size();
}

// Records hold a signed 32-bit offset. A position that does not fit is pinned to the largest
// value: 0x80000000 would turn negative and is given as 0x7FFFFFFF instead.
zt_int32 offsetOf(std::size_t pos)
{
    return pos > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<zt_int32>(pos);
}

// The container entry of one of kinds (1 << kind each) whose tag stands
// at pos; NULL for none.
const CContainerEntryForm *containerEntryAt(const CCompactText &text, std::size_t pos, unsigned kinds)
{
    // The loop variable is a reference, so the address returned is that of the table's own element
    // and stays valid after the call. The first form that matches wins, which makes the table's
    // order count if one tag begins with another.
    for (const CContainerEntryForm &form : kContainerEntryForms) {
        if ((kinds & (1u << form.kind)) != 0 && text.startsWith(pos, form.tag))
            return &form;
    }
    return NULL;
}

CEntryPlace placeAt(const CMultiByteString &file, std::size_t pos)
{
    const CEntryPlace place = {file.getString(), offsetOf(pos)};
    return place;
}

} // namespace

bool Formloom::readCompactFileEx(const CMultiByteString &path, zt_int32 kind, std::vector<zt_char> &buffer,
                                 std::size_t limit, bool lastByteIsTerminator, std::size_t *length)
{
    // Without an observer the cut flag and the status are not asked for; the return value means
    // the same on both ways.
    if (m_observer == NULL)
        return m_files->readText(path, buffer, limit, lastByteIsTerminator, length, NULL, NULL);
    bool cut = false;
    CFileRecord::Status status = CFileRecord::Read;
    const bool read = m_files->readText(path, buffer, limit, lastByteIsTerminator, length, &cut, &status);
    CFileRecord record;
    record.path = path.getString();
    record.kind = static_cast<DescriptionFileKind>(kind);
    record.compact = true;
    record.status = status;
    // Compact text goes through no parser here that could fail at an offset, so the error fields
    // say none.
    record.errorOffset = -1;
    record.errorText = "";
    // For form files this buffer is formBuffer, which the next file fills again; an observer that
    // needs the text later has to copy it.
    record.text = buffer.data();
    record.length = *length;
    record.cut = cut;
    // Told after a failed read as well; the status carries the difference.
    m_observer->fileRead(record);
    return read;
}

void Formloom::notePassedEx(const CMultiByteString &file, std::size_t pos, zt_int32 context) const
{
    // Tested here so that the walks can call this at a "<" without asking for an observer first.
    if (m_observer == NULL)
        return;
    const CPassedRecord record = {placeAt(file, pos), static_cast<CPassedRecord::Context>(context), NULL};
    m_observer->passedOver(record);
}

const CMultiByteString &Formloom::currentDirectoryEx()
{
    // Outside loadEx the stored path may be out of date, so a direct loadFormsEx asks again. An
    // empty path is asked for again even during a load.
    if (!m_inLoadEx || m_currentDirectory.isEmpty())
        m_currentDirectory = CDir::currentPath();
    return m_currentDirectory;
}

// The result covers the configuration and the form files: it turns false when one of them cannot
// be read. Packets and the flash do not change it, and without a flash entry no form file is read
// at all.
bool Formloom::loadEx()
{
    // The current directory is asked once for the whole load: every
    // packet, flash and form file is named from it.
    m_inLoadEx = true;
    // Set anew at each load; otherwise a second loadEx would go on using the directory of the
    // first.
    m_currentDirectory = CDir::currentPath();
    // Lives in this stack frame while its thread may be running, so no return may be added between
    // the start and the wait() below.
    CStartupFlash flash;
    std::vector<zt_char> buffer;
    std::size_t length = 0;
    // A configuration that cannot be read is a failed load, not an empty one.
    bool result =
        readCompactFileEx(configPath, ConfigurationFile, buffer, CompactBuffer::kConfiguration, true, &length);
    CCompactText text(buffer.data(), length);
    text.observe(m_observer, configPath.getString());

    // First pass: packets, until the flash entry starts the flash.
    std::size_t pos = 0;
    bool flashFound = false;
    while (pos < text.size() && !flashFound) {
        // The packet tags have to be tested before "<flash": "<flashpacket" begins with the same
        // six characters and would otherwise be taken for the flash entry and end this stage.
        if (text.at(pos) != '<') {
            ++pos;
        } else if (text.startsWith(pos, "<imagepacket") || text.startsWith(pos, "<flashpacket")) {
            pos = openPacketEx(text, pos);
        } else if (text.startsWith(pos, "<flash")) {
            const std::size_t entry = pos;
            CCompactField<CC::kFileName> name;
            // 6 is the length of "<flash"; the name is the next quoted text behind it.
            pos = text.readQuoted(pos + 6, name, "flash file name");
            // Set before the thread can start, because noteFlashEntryEx and applyFlashPropertyEx
            // read it there. The stage ends with this entry, so it is not written again while the
            // thread runs.
            flashPath = currentDirectoryEx() + name.text;
            if (m_observer != NULL)
                noteConfiguration(placeAt(configPath, entry), CConfigurationRecord::Flash, name.text, flashPath, NULL);
            std::vector<zt_char> flashBuffer;
            std::size_t flashLength = 0;
            // The return value is not used: a flash that cannot be read does not make the load
            // fail.
            readCompactFileEx(flashPath, FlashFile, flashBuffer, CompactBuffer::kFlash, false, &flashLength);
            // flashBuffer ends with this block while the thread may still be reading, so the flash
            // gets a copy of its own.
            flash.formsText = ownedCopy(flashBuffer.data(), flashLength);
            flash.loader = this;
            // An observer that draws nothing has the flash read here, before
            // the forms, instead of on a thread of its own. A description
            // without a widget entry gives the flash nothing to apply and
            // no image to play: no thread is started for it.
            const bool nothingToPlay = m_observer == NULL && !holdsFlashEntry(flash.formsText);
            // With an observer nothingToPlay is false even for a description without entries, so
            // playFlash() alone decides between the thread and reading on this one.
            if (!nothingToPlay && (m_observer == NULL || m_observer->playFlash()))
                flash.start();
            else if (!nothingToPlay)
                flash.loadStartupFormsEx(flash.formsText);
            flashFound = true;
        } else {
            notePassedEx(configPath, pos, CPassedRecord::ConfigurationRoot);
            ++pos;
        }
    }

    // Second pass: the form files, only after the flash entry.
    while (flashFound && pos < text.size()) {
        if (text.startsWith(pos, "<file")) {
            const std::size_t entry = pos;
            CCompactField<CC::kFileName> name;
            pos = text.readQuoted(pos + 5, name, "form file name");
            if (m_observer != NULL)
                noteConfiguration(placeAt(configPath, entry), CConfigurationRecord::Form, name.text,
                                  currentDirectoryEx() + name.text, NULL);
            // The call stands on the left so that it is made even when result is already false:
            // one unreadable form file does not keep the next ones from being loaded.
            result = loadFormsEx(name.text) && result;
        } else {
            if (text.at(pos) == '<')
                notePassedEx(configPath, pos, CPassedRecord::AfterFlash);
            ++pos;
        }
    }

    // The form text is given back: a loaded HMI does not keep up to 110 kB
    // of it.
    std::vector<zt_char>().swap(formBuffer);
    // The flash thread always ends before the loader returns.
    flash.wait();
    // From now on currentDirectoryEx asks for the directory at each call again.
    m_inLoadEx = false;
    return result;
}

// The order of the packets decides what they become, not their tag: the first fills imageRes, the
// second flashRes, and a further one is reported as unused and not opened. Slots filled earlier
// stay as they are.
std::size_t Formloom::openPacketEx(const CCompactText &text, std::size_t pos)
{
    CCompactField<CC::kPacketName> name;
    // 12 is the length of "<imagepacket" and of "<flashpacket" alike, so one offset serves both
    // tags.
    const std::size_t next = text.readQuoted(pos + 12, name, "packet name");
    // Nothing is put between the directory and "res", so the directory's text has to bring its own
    // separator at the end.
    const CMultiByteString packet = currentDirectoryEx() + "res" + "\\" + name.text;
    CConfigurationRecord::Kind kind = CConfigurationRecord::UnusedPacket;
    CResManage *made = NULL;
    if (imageRes == NULL) {
        imageRes = made = new CResManage(packet.getString());
        kind = CConfigurationRecord::ImagePacket;
    } else if (flashRes == NULL) {
        flashRes = made = new CResManage(packet.getString());
        kind = CConfigurationRecord::FlashPacket;
    }
    if (m_observer != NULL)
        noteConfiguration(placeAt(configPath, pos), kind, name.text, packet, made);
    return next;
}

bool Formloom::loadFormsEx(const zt_char *name)
{
    CTypeNameMemo types;
    // Makes types the memo that parsePropertyEx hands on through m_readerTypes while this file is
    // read. It is declared after types and so destroyed before it, which keeps the member from
    // pointing at a dead memo.
    const CReaderTypes reading(m_readerTypes, types);
    std::size_t length = 0;
    // Set before the file is read, since the places given to the observer for its entries are
    // built from it.
    formPath = currentDirectoryEx() + name;
    const bool read = readCompactFileEx(formPath, FormFile, formBuffer, CompactBuffer::kForm, false, &length);
    CCompactText text(formBuffer.data(), length);
    text.observe(m_observer, formPath.getString());
    // Entries begin only at a "<": the bytes before one are passed at once.
    std::size_t pos = text.findByte(0, '<');
    while (pos < text.size()) {
        if (text.startsWith(pos, "<w ")) {
            pos = parseWidgetEx(text, pos);
        } else if (text.startsWith(pos, "<con>")) {
            pos = parseConnectionEx(text, pos);
        } else {
            if (text.at(pos) == '<')
                notePassedEx(formPath, pos, CPassedRecord::FormRoot);
            ++pos;
        }
        // A reader may stop anywhere behind its entry, so the walk jumps to the next "<" before it
        // tests for a tag again.
        pos = text.findByte(pos, '<');
    }
    // The text is walked whatever the read gave; the caller learns of a failure just by this
    // value.
    return read;
}

// Reads the entry in three steps: its quoted fields, then the object with its parent or active
// mark, then the body up to "</w>". The body's properties and containers act on the object at
// once, so the object must exist before the first of them is read.
std::size_t Formloom::parseWidgetEx(const CCompactText &text, std::size_t pos)
{
    const std::size_t entry = pos;
    CCompactWidgetFields fields;
    // 3 is the length of "<w ". The fields are told apart by their order, not by attribute names:
    // the first quoted text is the id, the second the class, the third the parent.
    pos = text.readQuoted(pos + 3, fields.id, "widget id");
    pos = text.readQuoted(pos, fields.className, "class name");
    pos = text.readQuoted(pos, fields.parentId, "parent id");

    // Taken before the object is created, because creating it can raise the highest id and
    // noteWidgetEx needs the old one to tell a new object from an existing one.
    const zt_int32 highest = objects->lastIndex();
    CObject *object = objects->createObjectAt(fields.id.text, fields.className.text);
    CObject *parent = NULL;
    bool becameActive = false;
    if (object != NULL) {
        if (!fields.parentId.isEmpty()) {
            // The parent is looked up now, so it has to stand earlier in the files than its
            // children.
            parent = objects->findObjectAt(fields.parentId.text);
            if (parent != NULL)
                object->setParent(parent);
        } else {
            // The blanks are skipped on a trial position: without "active" behind them pos stays
            // where it was. An active mark is looked for just on an entry with an empty parent id.
            const std::size_t blank = text.skipBlanks(pos);
            if (text.startsWith(blank, "active")) {
                pos = text.readQuoted(blank + 6, fields.active, "active value");
                // Only a widget can be shown as the active form.
                becameActive = fields.active == "1" && object->inherits("CWidget");
                // A later top-level widget marked active replaces this one, so the last in reading
                // order stays.
                if (becameActive)
                    activeForm = static_cast<CWidget *>(object);
            }
        }
    }
    // Told before the body is read, so the observer hears of the widget ahead of its properties,
    // and before the return below, so it hears of entries that failed too.
    if (m_observer != NULL)
        noteWidgetEx(entry, fields, object, parent, becameActive, highest);
    // The body is not read then: the walk in loadFormsEx goes on behind the fields and passes over
    // the properties and the closing tag as it meets them. With a missing parent the object itself
    // has already been created.
    if (object == NULL || (!fields.parentId.isEmpty() && parent == NULL))
        return pos;

    const zt_char *className = fields.className.text;
    const unsigned kinds = containerKindsOf(className);
    // Counts the child blocks met so far: the first block, number 0, addresses the object's child
    // widget at position 0, and so on.
    zt_int32 blocks = 0;
    for (pos = text.findByte(pos, '<'); pos < text.size(); pos = text.findByte(pos, '<')) {
        // Every "<" of the body is tested; the byte after it tells which
        // entry can stand there.
        const zt_char second = text.at(pos + 1);
        if (second == '/') {
            if (text.startsWith(pos, "</w>")) {
                // The end is reported at the place of the entry's start, which lets the observer
                // match it with its widgetEntry record.
                if (m_observer != NULL)
                    m_observer->widgetEntryEnd(placeAt(formPath, entry), true);
                return pos + 4;
            }
            // Closing tags, most often a property's: no entry begins so.
            if (m_observer != NULL)
                notePassedInWidgetEx(text, pos, object, className);
            ++pos;
        } else if (second == 'p' && text.at(pos + 2) == ' ') {
            // The blank is part of the test: a tag that merely begins with "p" goes on to
            // parseContainerEx.
            pos = parsePropertyEx(text, pos, object);
        } else if (second == 'w' && pos + 2 < text.size()) {
            // Inside an entry "<w" needs no blank behind it and opens a child block, not a widget.
            // parseChildBlockEx takes that block's "</w>" with it, so it does not end this entry.
            pos = parseChildBlockEx(text, pos, object, blocks);
            ++blocks;
        } else {
            const std::size_t next = parseContainerEx(text, pos, object, className, kinds);
            if (next != kNoEntry) {
                pos = next;
            } else {
                notePassedInWidgetEx(text, pos, object, className);
                // One step past the "<" is enough to go on; staying on it would loop for ever.
                ++pos;
            }
        }
    }
    // An entry without its "</w>" ends with the text.
    if (m_observer != NULL)
        m_observer->widgetEntryEnd(placeAt(formPath, entry), false);
    return pos;
}

std::size_t Formloom::parsePropertyEx(const CCompactText &text, std::size_t pos, CObject *target)
{
    const std::size_t entry = pos;
    CCompactField<CC::kPropertyName> name;
    CCompactField<CC::kPropertyType> type;
    CCompactField<CC::kPropertyValue> value;
    pos = text.readQuoted(pos + 3, name, "property name");
    pos = text.readQuoted(pos, type, "property type");
    // Blanks or further attributes between the type and the ">" are skipped. The value begins
    // right behind it and ends at the next "<", so it cannot hold a "<" itself.
    pos = text.findByte(pos, '>');
    // When no ">" is left pos is at the end of the text and must not be moved past it; the value
    // is then read from there.
    pos = text.readUntil(pos < text.size() ? pos + 1 : pos, "<", value, "property value");
    // An entry without a name or a type is still read to its end, so the walk goes on at the right
    // place. target is NULL for a child block past the last child, and applyPropertyWith has to
    // cope with that.
    const PropertyOutcome result =
        name.isEmpty() || type.isEmpty()
            ? skippedProperty()
            : applyPropertyWith(ImagesByNumber, name.text, type.text, value.text, target, m_readerTypes);
    if (m_observer != NULL)
        noteProperty(placeAt(formPath, entry), name.text, type.text, value.text, target, result);
    return pos;
}

std::size_t Formloom::parseChildBlockEx(const CCompactText &text, std::size_t pos, CObject *object,
                                        zt_int32 position)
{
    // A block past the object's own child widgets addresses nothing: its
    // properties are read past.
    CWidget *target = childWidgetAt(object, position);
    if (m_observer != NULL)
        noteChildBlock(placeAt(formPath, pos), object, position, target);
    // Starts behind the "<w". Blocks do not nest: a further "<w" is passed over, and the first
    // "</w>" closes the block.
    for (pos = text.findByte(pos + 2, '<'); pos < text.size(); pos = text.findByte(pos, '<')) {
        if (text.startsWith(pos, "</w>"))
            return pos + 4;
        if (text.startsWith(pos, "<p ")) {
            pos = parsePropertyEx(text, pos, target);
        } else {
            notePassedEx(formPath, pos, CPassedRecord::ChildBlock);
            ++pos;
        }
    }
    // A block that is not closed takes the rest of the text, which also ends the widget entry
    // around it as not closed.
    return text.size();
}

void Formloom::notePassedInWidgetEx(const CCompactText &text, std::size_t pos, CObject *object,
                                    const zt_char *className)
{
    if (m_observer == NULL)
        return;
    // ~0u asks for every kind, so a container tag is recognised even though this class does not
    // read it, and is reported as such and not as an unknown tag.
    if (const CContainerEntryForm *form = containerEntryAt(text, pos, ~0u))
        noteUnreadContainer(placeAt(formPath, pos), form->kind, className, object);
    else
        notePassedEx(formPath, pos, CPassedRecord::WidgetBody);
}

unsigned Formloom::containerKindsOf(const zt_char *className)
{
    unsigned kinds = 0;
    for (const CContainerEntryForm &form : kContainerEntryForms) {
        // The class name has to match exactly; a derived class gets no kinds from its base. Kinds
        // numbered 1 and 3 would give 2 | 8 = 10.
        if (std::strcmp(className, form.ownerClass) == 0)
            kinds |= 1u << form.kind;
    }
    return kinds;
}

std::size_t Formloom::parseContainerEx(const CCompactText &text, std::size_t pos, CObject *object,
                                       const zt_char *className, unsigned kinds)
{
    // Most likely no container stands here for a class without kinds, so 0 saves the walk through
    // the table.
    const CContainerEntryForm *form = kinds != 0 ? containerEntryAt(text, pos, kinds) : NULL;
    if (form == NULL)
        return kNoEntry;
    const std::size_t entry = pos;
    pos += std::strlen(form->tag);
    // The entry's fields, each at its own capacity, handed on once read:
    // its references, then the page's active value or the map's class.
    const auto apply = [&](const zt_char *first, const zt_char *second, const zt_char *extra) {
        const zt_char *const references[2] = {first, second};
        applyContainerWith(ObjectsById, *form, object, className, references, extra, placeAt(formPath, entry));
    };
    // Each case calls apply itself, because the texts it hands on lie in fields that end with the
    // case.
    switch (form->kind) {
    case CContainerRecord::Content: {
        CCompactField<CC::kContentId> id;
        pos = text.readQuoted(pos, id, "content id");
        apply(id.text, "", "");
        break;
    }
    case CContainerRecord::Button: {
        CCompactField<CC::kButtonId> id;
        pos = text.readQuoted(pos, id, "button id");
        apply(id.text, "", "");
        break;
    }
    case CContainerRecord::Page: {
        CCompactField<CC::kPageId> buttonId;
        CCompactField<CC::kPageId> panelId;
        CCompactField<CC::kActive> active;
        pos = text.readQuoted(pos, buttonId, "page button id");
        pos = text.readQuoted(pos, panelId, "page panel id");
        const std::size_t blank = text.skipBlanks(pos);
        // The attribute is optional: without it pos stays behind the panel id and the active text
        // goes on empty.
        if (text.startsWith(blank, "active"))
            pos = text.readQuoted(blank + 6, active, "active value");
        apply(buttonId.text, panelId.text, active.text);
        break;
    }
    case CContainerRecord::Deco: {
        CCompactField<CC::kDecoId> panelId;
        CCompactField<CC::kDecoId> widgetId;
        pos = text.readQuoted(pos, panelId, "decoration panel id");
        pos = text.readQuoted(pos, widgetId, "decoration widget id");
        apply(panelId.text, widgetId.text, "");
        break;
    }
    case CContainerRecord::Map: {
        CCompactField<CC::kMapId> id;
        CCompactField<CC::kMapClass> mapClass;
        pos = text.readQuoted(pos, id, "map id");
        pos = text.readQuoted(pos, mapClass, "map class");
        // The class takes the place of extra, since applyContainerWith needs it to make the map
        // when the id names none.
        apply(id.text, "", mapClass.text);
        break;
    }
    }
    return pos;
}

std::size_t Formloom::parseConnectionEx(const CCompactText &text, std::size_t pos)
{
    // Four elements: an opening tag, a text up to the next "</", a closing
    // tag. Only the fourth tag's name is looked at.
    const std::size_t entry = pos;
    CCompactField<CC::kSender> sender;
    CCompactField<CC::kSignal> signal;
    CCompactField<CC::kReceiver> receiver;
    CCompactField<CC::kMemberTag> tag;
    CCompactField<CC::kMember> member;
    CCompactField<CC::kMemberTag> ignoredTag;
    pos += 5;
    // One element from its "<" to behind its closing ">": "<si>clicked()</si>" gives the name "si"
    // and the value "clicked()". The value ends at "</", so a single "<" may be part of it. At the
    // end of the text the position stays there and the remaining elements read nothing. The value
    // is generic because each field has its own capacity.
    auto readElement = [&text](std::size_t at, CCompactField<CC::kMemberTag> &name, auto &value, const zt_char *what) {
        at = text.findByte(at, '<');
        if (at >= text.size())
            return at;
        at = text.readUntil(at + 1, ">", name, "connection tag");
        at = text.readUntil(at < text.size() ? at + 1 : at, "</", value, what);
        const std::size_t close = text.findByte(at, '>');
        return close < text.size() ? close + 1 : close;
    };
    pos = readElement(pos, ignoredTag, sender, "sender id");
    pos = readElement(pos, ignoredTag, signal, "signal");
    pos = readElement(pos, ignoredTag, receiver, "receiver id");
    pos = readElement(pos, tag, member, "member");

    // Stays NULL for any other tag, and then neither the objects are looked up nor is connect
    // tried. "si" gives the member the same digit as the signal argument.
    const zt_char *prefix = NULL;
    if (tag == "si")
        prefix = "0";
    else if (tag == "ch")
        prefix = "1";
    CObject *senderObject = NULL;
    CObject *receiverObject = NULL;
    bool made = false;
    if (prefix != NULL) {
        senderObject = objects->findObjectAt(sender.text);
        receiverObject = objects->findObjectAt(receiver.text);
        // The arguments are the texts behind a one-digit prefix.
        zt_char signalArgument[CC::kSignal + 2];
        // Two bytes more than the field's capacity: one for the digit in front and one for the
        // terminator.
        zt_char memberArgument[CC::kMember + 2];
        signalArgument[0] = '0';
        // length + 1 takes the terminator along: "clicked()" with its 9 characters becomes
        // "0clicked()", 11 bytes in all.
        std::memcpy(signalArgument + 1, signal.text, signal.length + 1);
        memberArgument[0] = prefix[0];
        std::memcpy(memberArgument + 1, member.text, member.length + 1);
        // An id that finds no object is handed on as NULL. The outcome goes to the observer alone;
        // the load does not fail by it.
        made = CObject::connect(senderObject, signalArgument, receiverObject, memberArgument);
    }
    if (m_observer != NULL) {
        const zt_char *const written[5] = {sender.text, signal.text, receiver.text, tag.text, member.text};
        noteConnection(placeAt(formPath, entry), written, senderObject, receiverObject, 4, prefix != NULL, made);
    }
    // This is behind the fourth closing tag. The "</con>" is left to the walk in loadFormsEx,
    // which passes it over.
    return pos;
}

void Formloom::noteWidgetEx(std::size_t entry, const CCompactWidgetFields &fields, CObject *object, CObject *parent,
                            bool becameActive, zt_int32 highest)
{
    // The observer is used without a test, so callers have to make sure there is one.
    CWidgetRecord record;
    record.place = placeAt(formPath, entry);
    record.kind = FormFile;
    record.name = fields.id.text;
    record.className = fields.className.text;
    record.parent = fields.parentId.text;
    record.active = fields.active.text;
    // An id up to the highest one before this entry counts as existing: with 12 as the highest, 9
    // is taken as found and 13 as new.
    record.outcome = widgetOutcome(object, CObjectManager::readId(fields.id.text) <= highest,
                                   !fields.parentId.isEmpty() && parent == NULL);
    record.object = object;
    record.parentObject = parent;
    record.becameActive = becameActive;
    record.highestId = highest;
    m_observer->widgetEntry(record);
}

void Formloom::noteFlashEntryEx(std::size_t offset, const zt_char *id, const zt_char *className,
                                const zt_char *parentId, CObject *flash)
{
    // While the flash plays on its thread this is called there, at the same time as the loading
    // thread reports the forms, so an observer that lets it play has to stand calls from both.
    if (m_observer == NULL)
        return;
    // Its fields are read past: the entry's properties go to the flash.
    CWidgetRecord record;
    record.place = placeAt(flashPath, offset);
    record.kind = FlashFile;
    record.name = id;
    record.className = className;
    record.parent = parentId;
    record.active = "";
    record.outcome = CWidgetRecord::Flash;
    record.object = flash;
    record.parentObject = NULL;
    record.becameActive = false;
    // No highest id applies here, because this entry makes no object in the object manager.
    record.highestId = -1;
    m_observer->widgetEntry(record);
}

void Formloom::applyFlashPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value, CObject *flash,
                                    std::size_t offset)
{
    // Three cases follow: without a name or a type the entry is skipped but still told, with both
    // and no value it is dropped silently, and otherwise it is applied and told.
    const bool named = name != NULL && typeName != NULL && name[0] != '\0' && typeName[0] != '\0';
    // A NULL value sets nothing and is not told.
    if (named && value == NULL)
        return;
    // No memo of type names is passed: m_readerTypes belongs to the form reader, which may be
    // using it on the loading thread at this moment.
    const PropertyOutcome result =
        named ? applyPropertyWith(ImagesByNumber, name, typeName, value, flash) : skippedProperty();
    // Missing texts are told as empty ones, so the observer gets no NULL from here.
    if (m_observer != NULL)
        noteProperty(placeAt(flashPath, offset), name != NULL ? name : "", typeName != NULL ? typeName : "",
                     value != NULL ? value : "", flash, result);
}

ZT_END_NAMESPACE
