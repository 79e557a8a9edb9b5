#include "xoc/metacodegenerator.h"

#include "xoc/metacodetext.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace xoc {

namespace {

// Appends the pieces in order; the templates below read as the list of
// pieces that make up each chunk.
void put(std::string &out, std::initializer_list<std::string_view> pieces)
{
    std::size_t size = out.size();
    for (std::string_view piece : pieces)
        size += piece.size();
    out.reserve(size);
    for (std::string_view piece : pieces)
        out.append(piece.data(), piece.size());
}

// Chunks are rebuilt in place: the buffer of the previous class is reused,
// which matters for headers with thousands of classes.
std::string &fresh(std::string &chunk)
{
    chunk.clear();
    return chunk;
}

std::string dec(std::uint64_t value)
{
    return std::to_string(value);
}

bool hasBase(const CClassDesc &desc)
{
    return desc.baseClassName != kNoBaseClass;
}

// "int,const CString" for moved(int x, const CString &s): names and the
// reference flag add nothing.
void appendTypeList(std::string &out, const CFunctionDesc &function)
{
    for (std::size_t k = 0; k < function.params.size(); ++k) {
        if (k != 0)
            out += ',';
        out += function.params[k].type;
    }
}

// The invoke casts drop one final '&' of a type written as "CString&".
std::string_view argumentType(const std::string &type)
{
    std::string_view text(type);
    if (!text.empty() && text.back() == '&')
        text.remove_suffix(1);
    return text;
}

// Invoke cases: pp[1] .. pp[n] point to the arguments.
void appendInvokeCases(std::string &out, const CClassDesc &desc)
{
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        put(out, {"\t\tcase ", dec(i), ": ", function.name, "("});
        const std::size_t n = function.params.size();
        if (n == 0)
            put(out, {"); break;\n\t"});
        for (std::size_t k = 1; k <= n; ++k) {
            put(out, {"(*reinterpret_cast<", argumentType(function.params[k - 1].type), "(*)>(pp[", dec(k)});
            put(out, {k < n ? "]))," : "]))); break;\n\t"});
        }
    }
}

// Property cases keep the property's position as label, with or without
// the accessor of the block.
void appendReadCases(std::string &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.readAccessor.empty())
            put(out, {"\t\tcase ", dec(j), ": *reinterpret_cast< ", property.type, "*>(_v) = ",
                      property.readAccessor, "(); break;\n\t"});
    }
}

void appendWriteCases(std::string &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.writeAccessor.empty())
            put(out, {"\t\tcase ", dec(j), ": ", property.writeAccessor, "(*reinterpret_cast< ", property.type,
                      "*>(_v)); break;\n\t"});
    }
}

} // namespace

CMetaCodeGenerator::CMetaCodeGenerator()
    : m_ownerNoticeText(metacode::ownerNoticeText)
    , m_authorText(metacode::authorText)
{
}

void CMetaCodeGenerator::makeFileHeader(const std::string &headerBaseName)
{
    const std::string_view colon = metacode::fullColon;
    std::string &text = fresh(m_fileHeaderText);
    put(text, {"/**\n"});
    put(text, {"* ", m_ownerNoticeText, "\n"});
    put(text, {"* \n"});
    put(text, {"* File", colon, headerBaseName, "_xoc.cpp\n"});
    put(text, {"* Content", colon, "XOC auto generated file", metacode::fullComma, "don't change it!\n"});
    put(text, {"* \n"});
    put(text, {"* Version", colon, dec(0), " \n"});
    put(text, {"* Author", colon, m_authorText, " \n"});
    put(text, {"* \n"});
    put(text, {"* Change History", colon, " \n"});
    put(text, {"* \n"});
    put(text, {"**/ \n"});
}

void CMetaCodeGenerator::makeIncludeLine(const std::string &headerPath)
{
    // Only backslashes count here: the tail keeps the header's own
    // directory, so "C:\work\inc\foo.h" includes "inc/foo.h".
    std::string tail = headerPath;
    const std::size_t last = headerPath.rfind('\\');
    if (last != std::string::npos) {
        const std::size_t before = last == 0 ? std::string::npos : headerPath.rfind('\\', last - 1);
        if (before != std::string::npos)
            tail = headerPath.substr(before + 1);
        else if (last == 0)
            tail = headerPath.substr(1);
    }
    const std::size_t slash = tail.find('\\');
    if (slash != std::string::npos)
        tail[slash] = '/';

    std::string &text = fresh(m_includeText);
    put(text, {"#include \"", tail, "\""});
}

void CMetaCodeGenerator::makeNamespaceLines(const std::vector<std::string> &namespaces)
{
    std::string &text = fresh(m_namespaceText);
    for (const std::string &name : namespaces)
        put(text, {"using namespace ", name, ";\n"});
}

void CMetaCodeGenerator::makeMetaStrings(CClassDesc desc)
{
    m_signatureOffsets.clear();
    m_propertyEntries.clear();
    m_stringOffset = StringOffset(desc.className.size()) + 2;

    std::string &text = fresh(m_metaStringText);
    put(text, {"static const zt_char s_meta_str_", desc.className, "[] = {\n\t"});
    put(text, {"\"", desc.className, "\\0\\0\"\n\t"});

    const bool noProperties = desc.properties.empty();
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        m_signatureOffsets.push_back(m_stringOffset);
        put(text, {"\"", function.name, "("});
        const std::size_t typesStart = text.size();
        appendTypeList(text, function);
        const std::size_t typesSize = text.size() - typesStart;
        m_stringOffset += StringOffset(function.name.size()) + StringOffset(typesSize) + 3;
        const bool lastLine = noProperties && i + 1 == desc.functions.size();
        put(text, {")\\0\"", lastLine ? "\n" : "\n\t"});
    }
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        PropertyEntry entry;
        entry.typeOffset = m_stringOffset;
        entry.nameOffset = m_stringOffset + StringOffset(property.type.size()) + 1;
        m_propertyEntries.push_back(entry);
        m_stringOffset += StringOffset(property.type.size()) + StringOffset(property.name.size()) + 2;
        const bool lastLine = j + 1 == desc.properties.size();
        put(text, {"\"", property.type, "\\0", property.name, lastLine ? "\\0\"\n" : "\\0\"\n\t"});
    }

    put(text, {"};\n"});
}

void CMetaCodeGenerator::makeMetaData(CClassDesc desc)
{
    const std::uint64_t functionCount = desc.functions.size();
    const std::uint64_t propertyCount = desc.properties.size();

    std::string &text = fresh(m_metaDataText);
    put(text, {"static const zt_uint32 s_meta_data_", desc.className, "[] = {\n\t"});
    put(text, {"0,\t\t", "//", metacode::versionComment, "\n\t"});
    put(text, {"0,\t\t//", metacode::classNameComment, "\n\t"});
    put(text, {dec(functionCount), ",\t", "6,\t//", metacode::methodOffsetComment, "\n\t"});
    put(text, {dec(propertyCount), ",\t", dec(6 + 3 * functionCount), ",\n"});
    put(text, {"\n\t//signals: signature, flags\n\t"});

    bool channelSeen = false;
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        if (function.kind == Channel && !channelSeen) {
            put(text, {"\n\t//channels: signature, flags\n\t"});
            channelSeen = true;
        }
        // A hand-built description may have fewer offsets than functions
        // if makeMetaStrings ran for another class; never read past them.
        const std::string offset = i < m_signatureOffsets.size() ? dec(m_signatureOffsets[i]) : dec(0);
        const char *flag = function.kind == Signal ? "CMetaClass::signal" : "CMetaClass::channel";
        put(text, {offset, ",\t0,\t", flag, ",\t//", offset, ":"});
        put(text, {metacode::signatureCommentHead, desc.className, metacode::signatureCommentTail, "\n\t"});
    }

    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        if (j == 0)
            put(text, {"\n\t//properties: name, type, flags\n\t"});
        const PropertyEntry entry = j < m_propertyEntries.size() ? m_propertyEntries[j] : PropertyEntry();
        put(text, {dec(entry.nameOffset), ",\t", dec(entry.typeOffset), ",\t", "CMetaClass::property", ",\n\t"});
    }

    put(text, {"0\t\t//eof\n", "};\n"});
}

void CMetaCodeGenerator::makeMetaObject(CClassDesc desc)
{
    std::string &text = fresh(m_metaObjectText);
    put(text, {"const CMetaClass ", desc.className, "::s_MetaObject = {\n\t"});
    if (hasBase(desc))
        put(text, {"&", desc.baseClassName, "::s_MetaObject, s_meta_str_"});
    else
        put(text, {"NULL, s_meta_str_"});
    put(text, {desc.className, ",\n\t"});
    put(text, {"s_meta_data_", desc.className, "};\n"});
}

void CMetaCodeGenerator::makeGetMetaObject(CClassDesc desc)
{
    std::string &text = fresh(m_getMetaObjectText);
    put(text, {"const CMetaClass *", desc.className, "::getMetaObject() const\n"});
    put(text, {"{\n\t"});
    put(text, {"return &s_MetaObject;\n"});
    put(text, {"}\n"});
}

void CMetaCodeGenerator::makeGetObjectbyName(CClassDesc desc)
{
    std::string &text = fresh(m_getObjectbyNameText);
    put(text, {"void *", desc.className, "::getObjectbyName(const zt_char *strClassName)\n"});
    put(text, {"{\n\t"});
    put(text, {"if (!strClassName)\n\t\treturn 0;\n\t"});
    put(text, {"if (!strcmp(strClassName, s_meta_str_", desc.className, "))\n\t\t"});
    put(text, {"return static_cast<void*>(const_cast< ", desc.className, "*>(this));\n\t"});
    put(text, {"return "});
    if (hasBase(desc))
        put(text, {desc.baseClassName, "::getObjectbyName(strClassName);\n"});
    else
        put(text, {"0;\n"});
    put(text, {"}\n"});
}

void CMetaCodeGenerator::makeCallTransmit(CClassDesc desc)
{
    const std::string functionCount = dec(desc.functions.size());
    const std::string propertyCount = dec(desc.properties.size());

    std::string &text = fresh(m_callTransmitText);
    put(text, {"zt_int32 ", desc.className, "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)\n", "{\n\t"});
    if (hasBase(desc))
        put(text, {"id = ", desc.baseClassName, "::callTransmit(id, pp, _c);\n\t"});
    put(text, {"if (id < 0)\n\t", "\treturn id;\n\t"});

    put(text, {"if (_c == CMetaClass::InvokeMetaMethod)\n\t{\n\t\t", "switch (id)\n\t\t", "{\n\t"});
    appendInvokeCases(text, desc);
    put(text, {"\t}\n\t", "\tid -= ", functionCount, ";\n\t", "}\n\t"});

    // Both property blocks are written whenever the class has a property,
    // even with an empty switch: each must subtract this class's property
    // count, or a derived class would see ids shifted by it and call an
    // accessor on storage of another type.
    if (!desc.properties.empty()) {
        put(text, {"else if (_c == CMetaClass::ReadProperty)\n\t{\n\t", "\tvoid *_v = pp[0];\n\t",
                   "\tswitch (id)\n\t\t{\n\t"});
        appendReadCases(text, desc);
        put(text, {"\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t"});

        put(text, {"else if (_c == CMetaClass::WriteProperty)\n\t{\n\t\t", "void *_v = pp[0];\n\t",
                   "\tswitch (id)\n\t\t{\n\t"});
        appendWriteCases(text, desc);
        put(text, {"\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t"});
    }

    put(text, {"return id;\n}\n"});
}

void CMetaCodeGenerator::makeSignals(CClassDesc desc)
{
    std::string &text = fresh(m_signalText);
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        if (function.kind != Signal)
            continue;
        const std::string index = dec(i);
        put(text, {"//SIGNAL ", index, "\n"});
        put(text, {"void ", desc.className, "::", function.name, "("});
        const std::size_t n = function.params.size();
        if (n == 0) {
            put(text, {")", "\n{\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", NULL);\n}"});
        } else {
            for (std::size_t k = 1; k <= n; ++k) {
                const CParamDesc &param = function.params[k - 1];
                put(text, {param.type, param.isReference ? " &_t" : " _t", dec(k), k < n ? "," : ")"});
            }
            put(text, {"\n", "{\n\tvoid *a[] = { 0, "});
            for (std::size_t k = 1; k <= n; ++k)
                put(text, {"const_cast<void*>(reinterpret_cast<const void*>(&_t", dec(k), "))", k < n ? "," : " };"});
            put(text, {"\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", a);\n}"});
        }
        put(text, {"\n\n"});
    }
}

} // namespace xoc
