/*
 * Tests whether a property value copied unchanged into compact text can be read back, by trying
 * the loader's parsers on it beforehand. The type name picks the route: conversion by the variant,
 * parsing by the resource manager, or, for an image, a lookup of its number in the packet. An
 * empty result means there is nothing to report, and check is then left untouched; each message
 * comes with check set.
 */
#include "tools/hmiconvert/copiedvalue.h"

#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmicheck/expectedform.h"
#include "tools/hmicheck/findingwriter.h"

ZT_BEGIN_NAMESPACE

namespace {

std::string quote(const std::string &text)
{
    return "'" + printable(text) + "'";
}

// "image, color, rect, font": the type names the resource manager knows.
std::string resourceTypeNames()
{
    std::string names = "image";
// The name is joined to ", " as adjacent literals, so the names in the list have to be string
// literals.
#define ZT_HMICONVERT_TYPE_NAME(kind, id, name, ...) names += ", " name;
    ZT_VITRINE_SPECIAL_VALUES(ZT_HMICONVERT_TYPE_NAME)
#undef ZT_HMICONVERT_TYPE_NAME
    return names;
}

// "12" passes; "-1", "12a" and "" do not. The empty text needs its own test, because the search
// finds no wrong character in it either.
bool isPlainDigits(const std::string &text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::string unreadableCopiedValue(const CRecordedProperty &property, CResManage *resources,
                                  const std::string &packetName, CheckId *check)
{
    const std::string of = " of property " + quote(property.name);
    const zt_int32 variantType = CZTVariant::metaTypeForName(property.typeName.c_str());
    // The variant is asked first, so a type name known to both is judged by the variant alone; -1
    // means it does not know the name.
    if (variantType != -1) {
        if (CZTVariant(variantType, property.value.c_str()).isValid())
            return "";
        *check = CheckBadValue;
        return "value " + quote(property.value) + of + " does not convert to " + property.typeName +
               ": the loader will not read it";
    }
    const zt_int32 resourceType = CResManage::metaTypeForName(property.typeName.c_str());
    if (resourceType == CResManage::Unknown) {
        *check = CheckUnknownType;
        return "type " + quote(property.typeName) + of +
               " is unknown to the loader: write a type the variant knows (int, bool, string, zt_uint16, ...) or " +
               resourceTypeNames();
    }
    // Without a manager neither special values nor images can be tried, so they pass unreported.
    // Unknown types have been caught above, where no manager is needed.
    if (resources == NULL)
        return "";
    if (resourceType != CResManage::Image) {
        if (resources->parseSpecialStr(resourceType, property.value.c_str()) != NULL)
            return "";
        *check = CheckBadValue;
        return property.typeName + " value " + quote(property.value) + of +
               " is malformed, and the loader will not parse it: write " + expectedForm(resourceType);
    }
    // An image number names the packet's entry of that number, as the
    // image the XML loader made from the same text does; a name the writer
    // turns into a number was looked up there already.
    if (!isPlainDigits(property.value))
        return "";
    // Numbers over 200 are refused by the writer.
    const zt_int32 number = CObjectManager::readId(property.value.c_str());
    if (number > CResManage::MaxImageSlot)
        return "";
    // The image recorded during the load answers first; the lookup by number serves only a
    // property recorded without one.
    const CMultiByteString entry =
        property.image != NULL ? property.image->entryName() : resources->entryForNumber(number);
    // A packet that is not open cannot show that an entry is missing, so an empty name counts as a
    // finding only when it is open.
    if (!entry.isEmpty() || !resources->isOpen())
        return "";
    *check = CheckImageMissing;
    const std::string digits = std::to_string(number);
    return "image number " + quote(property.value) + of + " names nothing: the image packet " + packetName +
           " has no entry numbered " + digits + " (a file named " + digits + ".png, for one)";
}

ZT_END_NAMESPACE
