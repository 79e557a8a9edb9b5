#include "platform/vitrine/resmanage.h"

#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/silentpackconsole.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/specialvalues.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <variant>

ZT_BEGIN_NAMESPACE

namespace {

// Monostate first: the list's types each follow a comma.
#define ZT_VITRINE_SPECIAL_VALUE_TYPE(kind, id, name, type, ...) , type
using SpecialValue = std::variant<std::monostate ZT_VITRINE_SPECIAL_VALUES(ZT_VITRINE_SPECIAL_VALUE_TYPE)>;
#undef ZT_VITRINE_SPECIAL_VALUE_TYPE

bool isFolderSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The number an entry name stands for: its file name, without folders and
// without the extension after the last dot, when that is a run of decimal
// digits within 32 bits. -1 otherwise.
zt_int32 numberOfEntry(const std::string &name)
{
    std::size_t begin = name.size();
    while (begin > 0 && !isFolderSeparator(name[begin - 1]))
        --begin;
    const std::size_t dot = name.rfind('.');
    const std::size_t end = dot != std::string::npos && dot >= begin ? dot : name.size();
    if (end == begin)
        return -1;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        value = value * 10 + (name[i] - '0');
        if (value > INT32_MAX)
            return -1;
    }
    return static_cast<zt_int32>(value);
}

template <typename Value>
bool parseInto(bool (*parse)(const zt_char *, Value &), const zt_char *text, SpecialValue &slot)
{
    Value value;
    if (!parse(text, value))
        return false;
    slot = value;
    return true;
}

} // namespace

struct CResManagePrivate
{
    // The loader prints nothing: what the reader would say about a missing
    // or damaged entry goes nowhere, and the caller sees only the failed
    // read.
    CSilentPackConsole console;
    CZTBinarySearchPacker reader{console};
    bool open = false;
    // The first entry, in index order, of each number.
    std::map<zt_int32, std::string> numberedEntries;

    // The tables are locked so that the loader's two threads may share a
    // manager; the reader is not, one caller reads through it at a time.
    mutable std::mutex lock;
    std::map<std::string, CHMIImage *> registry;
    CHMIImage *slots[CResManage::MaxImageSlot + 1] = {};
    // Every image of the registry and the slots, each once: an image is
    // stored in one place only, so it is destroyed once.
    std::set<const CHMIImage *> owned;
    // One value per type and text, at a fixed address for the manager's life.
    std::map<std::pair<zt_int32, std::string>, SpecialValue> specials;

    bool canTake(const CHMIImage *image, const CResManage *manager) const
    {
        return image != NULL && image->resources() == manager && owned.count(image) == 0;
    }
};

CResManage::CResManage(const zt_char *packetPath)
    : d(new CResManagePrivate)
{
    // The reader maps the backslashes of the path to this system's own
    // separators.
    if (packetPath == NULL || *packetPath == '\0')
        return;
    d->open = d->reader.open(packetPath);
    if (!d->open)
        return;
    d->reader.forEachEntryName([this](const std::string &name) {
        const zt_int32 number = numberOfEntry(name);
        if (number >= 0)
            d->numberedEntries.emplace(number, name);
    });
}

CResManage::~CResManage()
{
    for (const CHMIImage *image : d->owned)
        delete image;
    delete d;
}

zt_int32 CResManage::metaTypeForName(const zt_char *name)
{
    if (name == NULL)
        return Unknown;
    static const struct
    {
        const zt_char *name;
        ResourceType type;
    } kTypes[] = {{"image", Image},
#define ZT_VITRINE_TYPE_NAME(kind, id, name, ...) {name, kind},
                  ZT_VITRINE_SPECIAL_VALUES(ZT_VITRINE_TYPE_NAME)
#undef ZT_VITRINE_TYPE_NAME
    };
    for (const auto &known : kTypes) {
        if (strcmp(name, known.name) == 0)
            return known.type;
    }
    return Unknown;
}

void *CResManage::parseSpecialStr(zt_int32 type, const zt_char *text)
{
    if (text == NULL)
        return NULL;
    SpecialValue value;
    bool parsed = false;
    switch (type) {
#define ZT_VITRINE_PARSE(kind, id, name, type, parser, ...)                                                            \
    case kind:                                                                                                         \
        parsed = parseInto(&parser, text, value);                                                                      \
        break;
        ZT_VITRINE_SPECIAL_VALUES(ZT_VITRINE_PARSE)
#undef ZT_VITRINE_PARSE
    default:
        break;
    }
    if (!parsed)
        return NULL;

    std::lock_guard<std::mutex> hold(d->lock);
    SpecialValue &kept = d->specials.emplace(std::make_pair(type, std::string(text)), value).first->second;
    return std::visit([](auto &stored) -> void * { return &stored; }, kept);
}

CHMIImage *CResManage::findImageRes(const CMultiByteString &name) const
{
    std::lock_guard<std::mutex> hold(d->lock);
    const auto found = d->registry.find(name.toStdString());
    return found == d->registry.end() ? NULL : found->second;
}

bool CResManage::registerImageRes(const CMultiByteString &name, CHMIImage *image)
{
    std::lock_guard<std::mutex> hold(d->lock);
    if (!d->canTake(image, this) || d->registry.count(name.toStdString()) != 0)
        return false;
    d->registry.emplace(name.toStdString(), image);
    d->owned.insert(image);
    return true;
}

CHMIImage *CResManage::findOrMakeImageRes(const CMultiByteString &name)
{
    std::lock_guard<std::mutex> hold(d->lock);
    const auto found = d->registry.find(name.toStdString());
    if (found != d->registry.end())
        return found->second;
    CHMIImage *image = new CHMIImage(name.getString(), this);
    d->registry.emplace(name.toStdString(), image);
    d->owned.insert(image);
    return image;
}

CHMIImage *CResManage::imageAt(zt_int32 number) const
{
    if (number < 0 || number > MaxImageSlot)
        return NULL;
    std::lock_guard<std::mutex> hold(d->lock);
    return d->slots[number];
}

bool CResManage::setImageAt(zt_int32 number, CHMIImage *image)
{
    if (number < 0 || number > MaxImageSlot)
        return false;
    std::lock_guard<std::mutex> hold(d->lock);
    if (!d->canTake(image, this) || d->slots[number] != NULL)
        return false;
    d->slots[number] = image;
    d->owned.insert(image);
    return true;
}

bool CResManage::readEntry(const std::string &name, char **data, zt_uint32 *size)
{
    return d->reader.read(name, data, size);
}

bool CResManage::releaseEntry(char *data)
{
    return d->reader.release(data);
}

bool CResManage::isOpen() const
{
    return d->open;
}

CMultiByteString CResManage::entryForNumber(zt_int32 number) const
{
    const auto found = d->numberedEntries.find(number);
    if (found == d->numberedEntries.end())
        return CMultiByteString();
    return CMultiByteString(found->second.c_str(), static_cast<zt_int32>(found->second.size()));
}

ZT_END_NAMESPACE
