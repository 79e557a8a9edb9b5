// The loader's compact path: the configuration text, the flash on its own
// thread, and the form files' widget and connection entries.
#include "src/navi/formloom/formloom.h"

#include "platform/basalt/dir.h"
#include "platform/basalt/object.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"
#include "src/navi/formloom/widgetassembly.h"

#include <cstdlib>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace CC = CompactCapacity;

namespace {

// A copy the flash thread owns and frees.
zt_char *ownedCopy(const zt_char *text, std::size_t length)
{
    zt_char *copy = static_cast<zt_char *>(std::malloc(length + 1));
    if (copy != NULL) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

} // namespace

bool Formloom::loadEx()
{
    CStartupFlash flash;
    std::vector<zt_char> buffer;
    std::size_t length = 0;
    // A configuration that cannot be opened is a failed load, not an empty one.
    bool result = readCompactFile(configPath, buffer, CompactBuffer::kConfiguration, true, &length);
    const CCompactText text(buffer.data(), length);

    // First pass: packets, until the flash entry starts the flash.
    std::size_t pos = 0;
    bool flashFound = false;
    while (pos < text.size() && !flashFound) {
        if (text.at(pos) != '<') {
            ++pos;
        } else if (text.startsWith(pos, "<imagepacket") || text.startsWith(pos, "<flashpacket")) {
            pos = openPacketEx(text, pos);
        } else if (text.startsWith(pos, "<flash")) {
            CCompactField<CC::kFileName> name;
            pos = text.readQuoted(pos + 6, name);
            std::vector<zt_char> flashBuffer;
            std::size_t flashLength = 0;
            readCompactFile(CDir::currentPath() + name.text, flashBuffer, CompactBuffer::kFlash, false,
                            &flashLength);
            flash.formsText = ownedCopy(flashBuffer.data(), flashLength);
            flash.loader = this;
            flash.start();
            flashFound = true;
        } else {
            ++pos;
        }
    }

    // Second pass: the form files, only after the flash entry.
    while (flashFound && pos < text.size()) {
        if (text.startsWith(pos, "<file")) {
            CCompactField<CC::kFileName> name;
            pos = text.readQuoted(pos + 5, name);
            result = loadFormsEx(name.text) && result;
        } else {
            ++pos;
        }
    }

    // The flash thread always ends before the loader returns.
    flash.wait();
    return result;
}

std::size_t Formloom::openPacketEx(const CCompactText &text, std::size_t pos)
{
    CCompactField<CC::kPacketName> name;
    const std::size_t next = text.readQuoted(pos + 12, name);
    const CMultiByteString packet = CDir::currentPath() + "res" + "\\" + name.text;
    if (imageRes == NULL)
        imageRes = new CResManage(packet.getString());
    else if (flashRes == NULL)
        flashRes = new CResManage(packet.getString());
    return next;
}

bool Formloom::loadFormsEx(const zt_char *name)
{
    std::size_t length = 0;
    const bool opened =
        readCompactFile(CDir::currentPath() + name, formBuffer, CompactBuffer::kForm, false, &length);
    const CCompactText text(formBuffer.data(), length);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.startsWith(pos, "<w "))
            pos = parseWidgetEx(text, pos);
        else if (text.startsWith(pos, "<con>"))
            pos = parseConnectionEx(text, pos);
        else
            ++pos;
    }
    return opened;
}

std::size_t Formloom::parseWidgetEx(const CCompactText &text, std::size_t pos)
{
    CCompactField<CC::kObjectId> id;
    CCompactField<CC::kClassName> className;
    CCompactField<CC::kParentId> parentId;
    pos = text.readQuoted(pos + 3, id);
    pos = text.readQuoted(pos, className);
    pos = text.readQuoted(pos, parentId);

    CObject *object = objects->createObjectAt(id.text, className.text);
    if (object == NULL)
        return pos;
    if (!parentId.isEmpty()) {
        CObject *parent = objects->findObjectAt(parentId.text);
        if (parent == NULL)
            return pos;
        object->setParent(parent);
    } else {
        const std::size_t blank = text.skipBlanks(pos);
        if (text.startsWith(blank, "active")) {
            CCompactField<CC::kActive> active;
            pos = text.readQuoted(blank + 6, active);
            // Only a widget can be shown as the active form.
            if (active == "1" && object->inherits("CWidget"))
                activeForm = static_cast<CWidget *>(object);
        }
    }

    zt_int32 blocks = 0;
    while (pos < text.size()) {
        if (text.at(pos) != '<') {
            ++pos;
        } else if (text.startsWith(pos, "</w>")) {
            return pos + 4;
        } else if (text.startsWith(pos, "<p ")) {
            CCompactField<CC::kPropertyName> name;
            CCompactField<CC::kPropertyType> type;
            CCompactField<CC::kPropertyValue> value;
            pos = text.readQuoted(pos + 3, name);
            pos = text.readQuoted(pos, type);
            pos = text.find(pos, ">");
            pos = text.readUntil(pos < text.size() ? pos + 1 : pos, "<", value);
            if (!name.isEmpty() && !type.isEmpty())
                applyPropertyEx(name.text, type.text, value.text, object);
        } else if (text.startsWith(pos, "<w") && pos + 2 < text.size()) {
            pos = parseChildBlockEx(text, pos, object, blocks);
            ++blocks;
        } else {
            pos = parseContainerEx(text, pos, object, className.text);
        }
    }
    // An entry without its "</w>" ends with the text.
    return pos;
}

std::size_t Formloom::parseChildBlockEx(const CCompactText &text, std::size_t pos, CObject *object,
                                        zt_int32 position)
{
    // A block past the object's own child widgets addresses nothing: its
    // properties are read past.
    CWidget *target = childWidgetAt(object, position);
    pos += 2;
    while (pos < text.size()) {
        if (text.startsWith(pos, "</w>"))
            return pos + 4;
        if (text.startsWith(pos, "<p ")) {
            CCompactField<CC::kPropertyName> name;
            CCompactField<CC::kPropertyType> type;
            CCompactField<CC::kPropertyValue> value;
            pos = text.readQuoted(pos + 3, name);
            pos = text.readQuoted(pos, type);
            pos = text.find(pos, ">");
            pos = text.readUntil(pos < text.size() ? pos + 1 : pos, "<", value);
            if (target != NULL && !name.isEmpty() && !type.isEmpty())
                applyPropertyEx(name.text, type.text, value.text, target);
        } else {
            ++pos;
        }
    }
    return pos;
}

std::size_t Formloom::parseContainerEx(const CCompactText &text, std::size_t pos, CObject *object,
                                       const zt_char *className)
{
    const auto is = [className](const char *name) { return std::strcmp(className, name) == 0; };
    if (is("CScrollBar") && text.startsWith(pos, "<content")) {
        CCompactField<CC::kContentId> id;
        pos = text.readQuoted(pos + 8, id);
        setScrollContent(object, objects->findObjectAt(id.text));
        return pos;
    }
    if (is("CButtonGroup") && text.startsWith(pos, "<button")) {
        CCompactField<CC::kButtonId> id;
        pos = text.readQuoted(pos + 7, id);
        addGroupButton(object, objects->findObjectAt(id.text));
        return pos;
    }
    if (is("CTabControl") && text.startsWith(pos, "<page")) {
        CCompactField<CC::kPageId> button;
        CCompactField<CC::kPageId> panelId;
        pos = text.readQuoted(pos + 5, button);
        pos = text.readQuoted(pos, panelId);
        CObject *panel = objects->findObjectAt(panelId.text);
        addTabPage(object, objects->findObjectAt(button.text), panel);
        const std::size_t blank = text.skipBlanks(pos);
        if (text.startsWith(blank, "active")) {
            CCompactField<CC::kActive> active;
            pos = text.readQuoted(blank + 6, active);
            if (active == "1")
                setActiveTabPage(object, panel);
        }
        return pos;
    }
    if (is("CTabControl") && text.startsWith(pos, "<deco")) {
        CCompactField<CC::kDecoId> panel;
        CCompactField<CC::kDecoId> widget;
        pos = text.readQuoted(pos + 5, panel);
        pos = text.readQuoted(pos, widget);
        addTabDecoration(object, objects->findObjectAt(panel.text), objects->findObjectAt(widget.text));
        return pos;
    }
    if (is("CMapPanel") && text.startsWith(pos, "<map")) {
        CCompactField<CC::kMapId> id;
        CCompactField<CC::kMapClass> mapClass;
        pos = text.readQuoted(pos + 4, id);
        pos = text.readQuoted(pos, mapClass);
        CObject *map = objects->findObjectAt(id.text);
        if (map == NULL)
            map = objects->createObjectAt(id.text, mapClass.text);
        setPanelMap(object, map);
        return pos;
    }
    return pos + 1;
}

std::size_t Formloom::parseConnectionEx(const CCompactText &text, std::size_t pos)
{
    // Four elements: an opening tag, a text up to the next "</", a closing
    // tag. Only the fourth tag's name is looked at.
    CCompactField<CC::kSender> sender;
    CCompactField<CC::kSignal> signal;
    CCompactField<CC::kReceiver> receiver;
    CCompactField<CC::kMemberTag> tag;
    CCompactField<CC::kMember> member;
    CCompactField<CC::kMemberTag> ignoredTag;
    pos += 5;
    auto readElement = [&text](std::size_t at, CCompactField<CC::kMemberTag> &name, auto &value) {
        at = text.find(at, "<");
        if (at >= text.size())
            return at;
        at = text.readUntil(at + 1, ">", name);
        at = text.readUntil(at < text.size() ? at + 1 : at, "</", value);
        const std::size_t close = text.find(at, ">");
        return close < text.size() ? close + 1 : close;
    };
    pos = readElement(pos, ignoredTag, sender);
    pos = readElement(pos, ignoredTag, signal);
    pos = readElement(pos, ignoredTag, receiver);
    pos = readElement(pos, tag, member);

    const zt_char *prefix = NULL;
    if (tag == "si")
        prefix = "0";
    else if (tag == "ch")
        prefix = "1";
    else
        return pos;
    CObject *from = objects->findObjectAt(sender.text);
    CObject *to = objects->findObjectAt(receiver.text);
    const CMultiByteString signalArgument = CMultiByteString("0") + signal.text;
    const CMultiByteString memberArgument = CMultiByteString(prefix) + member.text;
    CObject::connect(from, signalArgument.getString(), to, memberArgument.getString());
    return pos;
}

ZT_END_NAMESPACE
