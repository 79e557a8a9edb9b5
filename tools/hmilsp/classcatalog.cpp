#include "tools/hmilsp/classcatalog.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/widget.h"
#include "platform/vitrine/resmanage.h"

namespace ZT {

namespace {

// The resource manager's value types: the declared type a property takes
// them as, and a value an author can start from.
struct SpecialType {
    const char *name;
    const char *declared;
    const char *example;
};
const SpecialType kSpecialTypes[] = {
    {"image", "CHMIImage*", ""},
    {"color", "CColor*", "#1b2838"},
    {"rect", "CRect*", "0,0,120,40"},
    {"font", "CFontSpec*", "16,bold"},
};

std::string trimmed(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

} // namespace

std::vector<std::string> CClassCatalog::classNames() const
{
    return CClassFactory::registeredClassNames();
}

const CClassInfo *CClassCatalog::classInfo(const std::string &name)
{
    const std::map<std::string, CClassInfo>::const_iterator known = m_classes.find(name);
    if (known != m_classes.end())
        return &known->second;
    if (name.empty() || m_missing.count(name) != 0)
        return NULL;
    CObject *object = CClassFactory::createClassObject(name.c_str());
    if (object == NULL) {
        // Bounded: names asked for come from the texts being edited.
        if (m_missing.size() > 256)
            m_missing.clear();
        m_missing[name] = true;
        return NULL;
    }
    CClassInfo info;
    info.name = name;
    const CMetaClass *meta = object->getMetaObject();
    for (const CMetaClass *m = meta; m != NULL; m = m->superClass())
        info.chain.push_back(m->className());
    if (meta != NULL) {
        for (zt_int32 i = 0; i < meta->propertyCount(); ++i) {
            CMetaProperty property;
            if (!meta->propertyAt(i, &property) || property.name == NULL)
                continue;
            CPropertyInfo row;
            row.name = property.name;
            row.declaredType = property.type != NULL ? property.type : "";
            row.owner = property.owner != NULL ? property.owner->className() : name;
            info.properties.push_back(row);
        }
        for (zt_int32 i = 0; i < meta->methodCount(); ++i) {
            CMetaMethod method;
            if (!meta->methodAt(i, &method) || method.signature == NULL)
                continue;
            CMemberInfo row;
            row.signature = method.signature;
            row.channel = method.flag == CMetaClass::channel;
            row.owner = method.owner != NULL ? method.owner->className() : name;
            info.members.push_back(row);
        }
    }
    CClassFactory::releaseClassObject(&object, "CObject");
    return &(m_classes[name] = info);
}

std::string CClassCatalog::childClass(const std::string &className, int position)
{
    if (className.empty() || position < 0)
        return "";
    CObject *object = CClassFactory::createClassObject(className.c_str());
    if (object == NULL)
        return "";
    std::string child;
    CWidget *widget = dynamic_cast<CWidget *>(object);
    if (widget != NULL) {
        const std::vector<CWidget *> children = widget->getChildWidgets();
        if (static_cast<std::size_t>(position) < children.size() && children[position] != NULL &&
            children[position]->getMetaObject() != NULL)
            child = children[position]->getMetaObject()->className();
    }
    CClassFactory::releaseClassObject(&object, "CObject");
    return child;
}

std::string descriptionTypeOf(const std::string &declaredType)
{
    const std::string type = trimmed(declaredType);
    for (const SpecialType &special : kSpecialTypes)
        if (type == special.declared)
            return special.name;
    if (CZTVariant::metaTypeForName(type.c_str()) != -1)
        return type;
    return "";
}

std::string exampleValueOf(const std::string &descriptionType)
{
    for (const SpecialType &special : kSpecialTypes)
        if (descriptionType == special.name)
            return special.example;
    return "";
}

std::vector<std::string> descriptionTypeNames()
{
    std::vector<std::string> names;
#define ZT_HMILSP_TYPE_NAMES(id, type, kind, ...) names.insert(names.end(), {__VA_ARGS__});
    ZT_VARIANT_TYPES(ZT_HMILSP_TYPE_NAMES)
#undef ZT_HMILSP_TYPE_NAMES
    for (const SpecialType &special : kSpecialTypes)
        if (CResManage::metaTypeForName(special.name) != CResManage::Unknown)
            names.push_back(special.name);
    return names;
}

} // namespace ZT
