/*
 * Turns the loader's callbacks into a recorded description of forms, flash, image packet and
 * problems. The order of the calls carries the structure: a form file opens a form, a widget entry
 * opens a widget in it, and the properties, child blocks and containers that follow join that
 * widget until another widget, a connection or a new file ends it. The flash object is remembered
 * apart, so that its properties go to their own list and form entries naming it become problems. A
 * problem does not stop the recording; convertDescription refuses the result afterwards if there
 * are any.
 */
#include "tools/hmiconvert/descriptionrecorder.h"

#include "platform/basalt/object.h"
#include "platform/basalt/xmlfile.h"
#include "src/navi/formloom/formloom.h"
#include "tools/hmicheck/xmlfaultmessage.h"

#include <algorithm>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

std::string quote(const std::string &text)
{
    return "'" + text + "'";
}

} // namespace

// No entry has named a file yet: the naming place starts with an empty file name and offset -1.
CDescriptionRecorder::CDescriptionRecorder()
    : m_flash(NULL), m_namingEntry{"", -1}, m_inWidget(false), m_blockTarget(NULL), m_inBlock(false)
{}

void CDescriptionRecorder::attach(Formloom *loader)
{
    // Has to happen before load(), or the entries go by unheard; the recorder must also stay alive
    // while the loader can still call it.
    loader->setObserver(this);
    m_sources.readFrom(loader->descriptionFiles());
}

CRecordedPlace CDescriptionRecorder::placeOf(const CEntryPlace &place) const
{
    CRecordedPlace recorded;
    recorded.file = place.file;
    recorded.offset = place.offset;
    return recorded;
}

std::string CDescriptionRecorder::where(const CRecordedPlace &place)
{
    // Line and column start at 1, so a place for which no position is filled in shows as 1:1.
    zt_int32 line = 1;
    zt_int32 column = 1;
    m_sources.position(place.file, place.offset, &line, &column);
    return CSourceFiles::displayPath(place.file) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Sets no severity: that is chosen when the finding is printed, since strict mode turns the same
// finding from a warning into an error.
CFinding CDescriptionRecorder::findingAt(const CRecordedPlace &place, CheckId check, const std::string &message)
{
    CFinding finding;
    finding.file = CSourceFiles::displayPath(place.file);
    finding.offset = place.offset;
    m_sources.position(place.file, place.offset, &finding.line, &finding.column);
    finding.check = check;
    finding.message = message;
    return finding;
}

// Puts the position before the reason, as in "form.xml:12:5: reason".
void CDescriptionRecorder::problem(const CEntryPlace &place, const std::string &reason)
{
    m_description.problems.push_back(where(placeOf(place)) + ": " + reason);
}

// Gives the widget of the last entry in the last form, or NULL when none is open. The pointer
// leads into a vector that grows with later entries, so each callback asks again instead of
// keeping it.
CRecordedWidget *CDescriptionRecorder::currentWidget()
{
    if (!m_inWidget || m_description.forms.empty() || m_description.forms.back().entries.empty())
        return NULL;
    CRecordedEntry &entry = m_description.forms.back().entries.back();
    return entry.isWidget ? &entry.widget : NULL;
}

void CDescriptionRecorder::fileRead(const CFileRecord &file)
{
    // Ends the widget of the file before, so nothing in this one can join it. m_inBlock may stay
    // set: it is looked at only once there is a current widget, and a new widget entry clears it
    // first.
    m_inWidget = false;
    // For places in messages: the file no further than the loader read it.
    if (file.status == CFileRecord::Read || file.status == CFileRecord::Malformed)
        m_sources.read(file.path, file.length);
    // The loader read what the file held when it opened it, which another
    // process was still adding to: not the description to convert.
    if (file.cut) {
        // The place is the end of what was read. Offsets are signed 32-bit, so a length of
        // 3000000000 is held at 2147483647 instead of turning negative. There is no return here: a
        // file that is also malformed gets a second problem below.
        const CEntryPlace place = {file.path, static_cast<zt_int32>(std::min<std::size_t>(file.length, 0x7FFFFFFF))};
        problem(place, "the file grew while it was read: convert it once it is written");
    }
    if (file.status == CFileRecord::Malformed) {
        // In hmicheck's words, at the mistake; the parser's own when the
        // bytes read parse now.
        const std::string &bytes = m_sources.bytes(file.path);
        CXmlFault fault;
        if (!CXmlFile::findFault(bytes.data(), bytes.size(), fault)) {
            const CEntryPlace place = {file.path, file.errorOffset};
            problem(place, std::string("does not parse: ") + file.errorText);
            return;
        }
        const CEntryPlace place = {file.path, fault.at};
        // A negative opening means the fault has no earlier place to point to, and the message is
        // then built with an empty one.
        const std::string opened =
            fault.opening >= 0 ? where(placeOf(CEntryPlace{file.path, fault.opening})) : std::string();
        problem(place, "does not parse: " + xmlFaultMessage(fault, opened));
        return;
    }
    // What is left here was neither read nor malformed. No entry names the configuration itself,
    // so it is reported at its own path with offset -1; another file is reported at the
    // configuration entry that named it, which relies on that entry being heard before its file.
    if (file.status != CFileRecord::Read) {
        if (file.kind == ConfigurationFile) {
            const CEntryPlace place = {file.path, -1};
            problem(place, "the configuration file cannot be read");
        } else {
            const CEntryPlace place = {m_namingFile.c_str(), m_namingEntry.offset};
            problem(place, "the file " + CSourceFiles::displayPath(file.path) + " cannot be read");
        }
        return;
    }
    // Opened even if the file turns out to hold no entries. Later widgets and connections go to
    // the last form in the list, so this has to come before them.
    if (file.kind == FormFile) {
        CRecordedForms forms;
        forms.path = file.path;
        m_description.forms.push_back(forms);
    }
}

void CDescriptionRecorder::configurationEntry(const CConfigurationRecord &entry)
{
    m_namingEntry = entry.place;
    // A copy of the file name, so that fileRead can report it later without relying on the pointer
    // in the entry; only the offset is taken from m_namingEntry.
    m_namingFile = entry.place.file;
    // A later packet entry overwrites an earlier one, so the last packet is the one the images are
    // looked up in.
    if (entry.kind == CConfigurationRecord::ImagePacket) {
        m_description.hasImagePacket = true;
        m_description.imagePacket = entry.name;
        m_description.imagePacketPath = entry.path;
        m_description.imageResources = entry.resources;
    } else if (entry.kind == CConfigurationRecord::Flash) {
        m_description.flashFiles.push_back(entry.path);
        // Compact packets stand before the flash; an XML flash played
        // before any packet shows nothing, which compact text cannot say.
        if (!m_description.hasImagePacket)
            problem(entry.place, "the flash entry stands before the imagepacket entry: put the packet first");
    }
}

void CDescriptionRecorder::widgetEntry(const CWidgetRecord &entry)
{
    // Cleared before any return below, so that the properties of a refused entry do not end up on
    // the widget before it.
    m_inWidget = false;
    m_inBlock = false;
    switch (entry.outcome) {
    case CWidgetRecord::NotMade:
        problem(entry.place, "widget entry " + quote(entry.name) + " of class " + quote(entry.className) +
                                 " makes no object: the description does not load in full (see hmicheck)");
        return;
    case CWidgetRecord::ParentMissing:
        problem(entry.place, "the parent " + quote(entry.parent) + " of " + quote(entry.name) +
                                 " is not defined before it: the description does not load in full (see hmicheck)");
        return;
    // The code below dereferences entry.object, so an outcome that leaves no object has to return
    // above.
    default:
        break;
    }
    if (entry.kind == FlashFile) {
        // Both the written class name and the object's real class must fit. The same object may
        // come again without a problem; a different one is reported, and the first stays the
        // flash.
        if (std::strcmp(entry.className, "CStartupFlash") != 0 || !entry.object->inherits("CStartupFlash"))
            problem(entry.place, quote(entry.name) + " of class " + quote(entry.className) +
                                     " in the flash description: compact flash text holds the flash alone");
        else if (m_flash != NULL && m_flash != entry.object)
            problem(entry.place, "a second flash widget: compact flash text holds one");
        else
            m_flash = entry.object;
        m_description.hasFlashObject = m_flash != NULL;
        return;
    }
    // The test for NULL keeps an entry without an object from matching a flash that was never set.
    if (entry.object == m_flash && m_flash != NULL) {
        problem(entry.place, quote(entry.name) + " is the flash, which compact form files cannot name");
        return;
    }
    // The ids follow the order of this list, so only an entry that made its object adds to it.
    // With a reserve of 10, the first object listed gets id 10.
    if (entry.outcome == CWidgetRecord::Made) {
        CRecordedObject made;
        made.object = entry.object;
        made.name = entry.name;
        m_description.made.push_back(made);
    }
    if (m_description.forms.empty())
        return;
    CRecordedEntry recorded;
    recorded.widget.place = placeOf(entry.place);
    recorded.widget.object = entry.object;
    recorded.widget.className = entry.className;
    recorded.widget.parent = entry.parentObject;
    // The active value counts only for an entry that names no parent; with a parent the widget is
    // recorded as not active, whatever the entry says.
    recorded.widget.active = entry.parent[0] == '\0' && Formloom::isActiveValue(entry.active);
    m_description.forms.back().entries.push_back(recorded);
    // Set last, when the entry is in the form, because currentWidget takes the last entry there.
    m_inWidget = true;
}

void CDescriptionRecorder::propertyEntry(const CPropertyRecord &entry)
{
    // Entries that did nothing, and images or special values given before
    // any packet (which compact packets, always first, would set).
    if (entry.outcome == CPropertyRecord::Skipped || entry.outcome == CPropertyRecord::NoTarget ||
        entry.outcome == CPropertyRecord::NoImagePacket)
        return;
    CRecordedProperty property;
    property.place = placeOf(entry.place);
    property.name = entry.name;
    property.typeName = entry.typeName;
    property.value = entry.value;
    property.outcome = entry.outcome;
    property.resourceType = entry.resourceType;
    property.image = entry.image;
    // Has to come before the widget test: flash entries leave no current widget, so their
    // properties would otherwise be dropped.
    if (entry.target != NULL && entry.target == m_flash) {
        m_description.flashProperties.push_back(property);
        return;
    }
    CRecordedWidget *widget = currentWidget();
    if (widget == NULL)
        return;
    // While m_inBlock is set the last item is the open child block, since whatever adds another
    // kind of item clears the flag first.
    if (m_inBlock && entry.target == m_blockTarget && !widget->items.empty()) {
        widget->items.back().block.push_back(property);
        return;
    }
    // A property for some other object is dropped, and an open block stays open.
    if (entry.target != widget->object)
        return;
    // A property of the widget itself closes the block, so later ones for the block's target are
    // dropped until another block is opened.
    m_inBlock = false;
    CRecordedItem item;
    item.kind = CRecordedItem::Property;
    item.property = property;
    widget->items.push_back(item);
}

void CDescriptionRecorder::childBlock(const CChildBlockRecord &entry)
{
    CRecordedWidget *widget = currentWidget();
    if (widget == NULL)
        return;
    // Skipped blocks are kept too: they count in the positions of the
    // blocks after them.
    CRecordedItem item;
    item.kind = CRecordedItem::ChildBlock;
    widget->items.push_back(item);
    // Replaces a block that was still open; matching properties go to the new one from here on.
    m_inBlock = true;
    m_blockTarget = entry.target;
}

void CDescriptionRecorder::containerEntry(const CContainerRecord &entry)
{
    CRecordedWidget *widget = currentWidget();
    // Even an ignored container entry ends the open block, hence the reset before the return.
    m_inBlock = false;
    if (widget == NULL || entry.outcome == CContainerRecord::Ignored)
        return;
    for (CObject *object : entry.objects) {
        // The entry is still recorded after the problem, and it gives two problems if both objects
        // are the flash. Empty places are skipped, so they cannot match an unset flash.
        if (object != NULL && object == m_flash)
            problem(entry.place, "the entry names the flash, which compact form files cannot name");
    }
    CRecordedItem item;
    item.kind = CRecordedItem::Container;
    item.container.place = placeOf(entry.place);
    item.container.kind = entry.kind;
    item.container.objects[0] = entry.objects[0];
    item.container.objects[1] = entry.objects[1];
    item.container.extra = entry.extra;
    // extraDone is taken over for maps only; for other kinds mapMade stays false whatever the
    // record says.
    item.container.mapMade = entry.kind == CContainerRecord::Map && entry.extraDone;
    widget->items.push_back(item);
    // A map made by the entry is an object of its own and needs an id, so it joins the list in its
    // turn, under the name the entry's first reference gives.
    if (item.container.mapMade) {
        CRecordedObject made;
        made.object = entry.objects[0];
        made.name = entry.references[0];
        m_description.made.push_back(made);
    }
}

void CDescriptionRecorder::connectionEntry(const CConnectionRecord &entry)
{
    // A connection ends the widget even when it is not recorded, so properties after it find no
    // widget to join.
    m_inWidget = false;
    if (entry.outcome == CConnectionRecord::Incomplete || entry.outcome == CConnectionRecord::NoKind ||
        m_description.forms.empty())
        return;
    // A missing sender or receiver is no match for an unset flash, and does not by itself keep the
    // connection from being recorded.
    if ((entry.senderObject != NULL && entry.senderObject == m_flash) ||
        (entry.receiverObject != NULL && entry.receiverObject == m_flash)) {
        problem(entry.place, "the connection names the flash, which compact form files cannot name");
        return;
    }
    CRecordedEntry recorded;
    // Connections share one list with the widgets, which keeps their order in the file; this flag
    // is what stops currentWidget from taking one for a widget.
    recorded.isWidget = false;
    recorded.connection.place = placeOf(entry.place);
    recorded.connection.sender = entry.senderObject;
    recorded.connection.receiver = entry.receiverObject;
    recorded.connection.signal = entry.signal;
    recorded.connection.member = entry.member;
    // The comparison is exact, case included: only "channel" counts, and any other kind is
    // recorded as not going to a channel.
    recorded.connection.toChannel = std::strcmp(entry.memberKind, "channel") == 0;
    m_description.forms.back().entries.push_back(recorded);
}

ZT_END_NAMESPACE
