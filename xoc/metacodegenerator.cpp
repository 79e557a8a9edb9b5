#include "xoc/metacodegenerator.h"

#include "xoc/chunkout.h"
#include "xoc/metacodetext.h"

#include <cstddef>
#include <string_view>

namespace xoc {

namespace {

bool hasBase(const CClassDesc &desc)
{
    return desc.baseClassName != kNoBaseClass;
}

// The invoke casts drop one final '&' of a type written as "CString&".
std::string_view argumentType(const std::string &type)
{
    // The cast builds a pointer to the argument type, and C++ has no pointer to a reference. The
    // result views `type`, so that string must outlive it.
    std::string_view text(type);
    if (!text.empty() && text.back() == '&')
        text.remove_suffix(1);
    return text;
}

// Invoke cases: pp[1] .. pp[n] point to the arguments.
template <class Out>
void appendInvokeCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        out.put("\t\tcase ", CDecimal(i), ": ", function.name, "(");
        const std::size_t n = function.params.size();
        if (n == 0)
            out.put("); break;\n\t");
        // Literals with a line break are put as literals, not chosen as
        // texts, so that a CR LF sink gets them made when compiled.
        for (std::size_t k = 1; k < n; ++k)
            out.put("(*reinterpret_cast<", argumentType(function.params[k - 1].type), "(*)>(pp[", CDecimal(k),
                    "])),");
        if (n != 0)
            out.put("(*reinterpret_cast<", argumentType(function.params[n - 1].type), "(*)>(pp[", CDecimal(n),
                    "]))); break;\n\t");
    }
}

// Property cases keep the property's position as label, with or without
// the accessor of the block.
template <class Out>
void appendReadCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.readAccessor.empty())
            out.put("\t\tcase ", CDecimal(j), ": *reinterpret_cast< ", property.type, "*>(_v) = ",
                    property.readAccessor, "(); break;\n\t");
    }
}

template <class Out>
void appendWriteCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.writeAccessor.empty())
            out.put("\t\tcase ", CDecimal(j), ": ", property.writeAccessor, "(*reinterpret_cast< ", property.type,
                    "*>(_v)); break;\n\t");
    }
}
} // namespace

CMetaCodeGenerator::CMetaCodeGenerator()
    : m_ownerNoticeText(metacode::ownerNoticeText)
    , m_authorText(metacode::authorText)
{
}

void CMetaCodeGenerator::setChunkSink(IChunkSink *sink)
{
    m_sink = sink;
}

void CMetaCodeGenerator::makeFileHeader(const std::string &headerBaseName)
{
    const auto &colon = metacode::fullColon;
    emitChunk(m_fileHeaderText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("/**\n");
        text.put("* ", m_ownerNoticeText, "\n");
        text.put("* \n");
        text.put("* File", colon, headerBaseName, "_xoc.cpp\n");
        text.put("* Content", colon, "XOC auto generated file", metacode::fullComma, "don't change it!\n");
        text.put("* \n");
        text.put("* Version", colon, CDecimal(0), " \n");
        text.put("* Author", colon, m_authorText, " \n");
        text.put("* \n");
        text.put("* Change History", colon, " \n");
        text.put("* \n");
        text.put("**/ \n");
    });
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

    emitChunk(m_includeText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("#include \"", tail, "\"");
    });
}

void CMetaCodeGenerator::makeNamespaceLines(const std::vector<std::string> &namespaces)
{
    emitChunk(m_namespaceText, m_pieceBuffer, m_sink, [&](auto &text) {
        for (const std::string &name : namespaces)
            text.put("using namespace ", name, ";\n");
    });
}

void CMetaCodeGenerator::makeMetaStrings(const CClassDesc &desc)
{
    m_signatureOffsets.clear();
    m_propertyEntries.clear();
    m_signatureOffsets.reserve(desc.functions.size());
    m_propertyEntries.reserve(desc.properties.size());
    m_stringOffset = StringOffset(desc.className.size()) + 2;

    emitChunk(m_metaStringText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("static const zt_char s_meta_str_", desc.className, "[] = {\n\t");
        text.put("\"", desc.className, "\\0\\0\"\n\t");

        const bool noProperties = desc.properties.empty();
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            m_signatureOffsets.push_back(m_stringOffset);
            const CTypeList types(function);
            m_stringOffset += StringOffset(function.name.size()) + StringOffset(types.size()) + 3;
            const bool lastLine = noProperties && i + 1 == desc.functions.size();
            if (lastLine)
                text.put("\"", function.name, "(", types, ")\\0\"\n");
            else
                text.put("\"", function.name, "(", types, ")\\0\"\n\t");
        }
        for (std::size_t j = 0; j < desc.properties.size(); ++j) {
            const CPropertyDesc &property = desc.properties[j];
            PropertyEntry entry;
            entry.typeOffset = m_stringOffset;
            entry.nameOffset = m_stringOffset + StringOffset(property.type.size()) + 1;
            m_propertyEntries.push_back(entry);
            m_stringOffset += StringOffset(property.type.size()) + StringOffset(property.name.size()) + 2;
            const bool lastLine = j + 1 == desc.properties.size();
            if (lastLine)
                text.put("\"", property.type, "\\0", property.name, "\\0\"\n");
            else
                text.put("\"", property.type, "\\0", property.name, "\\0\"\n\t");
        }

        text.put("};\n");
    });
}

void CMetaCodeGenerator::makeMetaData(const CClassDesc &desc)
{
    const std::uint64_t functionCount = desc.functions.size();
    const std::uint64_t propertyCount = desc.properties.size();

    emitChunk(m_metaDataText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("static const zt_uint32 s_meta_data_", desc.className, "[] = {\n\t");
        text.put("0,\t\t", "//", metacode::versionComment, "\n\t");
        text.put("0,\t\t//", metacode::classNameComment, "\n\t");
        text.put(CDecimal(functionCount), ",\t", "6,\t//", metacode::methodOffsetComment, "\n\t");
        text.put(CDecimal(propertyCount), ",\t", CDecimal(6 + 3 * functionCount), ",\n");
        text.put("\n\t//signals: signature, flags\n\t");

        bool channelSeen = false;
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            if (function.kind == Channel && !channelSeen) {
                text.put("\n\t//channels: signature, flags\n\t");
                channelSeen = true;
            }
            // A hand-built description may have fewer offsets than functions
            // if makeMetaStrings ran for another class; never read past them.
            const CDecimal offset(i < m_signatureOffsets.size() ? m_signatureOffsets[i] : 0);
            const auto flag =
                either(function.kind == Signal, "CMetaClass::signal", "CMetaClass::channel");
            text.put(offset, ",\t0,\t", flag, ",\t//", offset, ":");
            text.put(metacode::signatureCommentHead, desc.className, metacode::signatureCommentTail, "\n\t");
        }

        for (std::size_t j = 0; j < desc.properties.size(); ++j) {
            if (j == 0)
                text.put("\n\t//properties: name, type, flags\n\t");
            const PropertyEntry entry = j < m_propertyEntries.size() ? m_propertyEntries[j] : PropertyEntry();
            text.put(CDecimal(entry.nameOffset), ",\t", CDecimal(entry.typeOffset), ",\t", "CMetaClass::property",
                     ",\n\t");
        }

        text.put("0\t\t//eof\n", "};\n");
    });
}

void CMetaCodeGenerator::makeMetaObject(const CClassDesc &desc)
{
    emitChunk(m_metaObjectText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("const CMetaClass ", desc.className, "::s_MetaObject = {\n\t");
        if (hasBase(desc))
            text.put("&", desc.baseClassName, "::s_MetaObject, s_meta_str_");
        else
            text.put("NULL, s_meta_str_");
        text.put(desc.className, ",\n\t");
        text.put("s_meta_data_", desc.className, "};\n");
    });
}

void CMetaCodeGenerator::makeGetMetaObject(const CClassDesc &desc)
{
    emitChunk(m_getMetaObjectText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("const CMetaClass *", desc.className, "::getMetaObject() const\n");
        text.put("{\n\t");
        text.put("return &s_MetaObject;\n");
        text.put("}\n");
    });
}

void CMetaCodeGenerator::makeGetObjectbyName(const CClassDesc &desc)
{
    emitChunk(m_getObjectbyNameText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("void *", desc.className, "::getObjectbyName(const zt_char *strClassName)\n");
        text.put("{\n\t");
        text.put("if (!strClassName)\n\t\treturn 0;\n\t");
        text.put("if (!strcmp(strClassName, s_meta_str_", desc.className, "))\n\t\t");
        text.put("return static_cast<void*>(const_cast< ", desc.className, "*>(this));\n\t");
        text.put("return ");
        if (hasBase(desc))
            text.put(desc.baseClassName, "::getObjectbyName(strClassName);\n");
        else
            text.put("0;\n");
        text.put("}\n");
    });
}

void CMetaCodeGenerator::makeCallTransmit(const CClassDesc &desc)
{
    const CDecimal functionCount(desc.functions.size());
    const CDecimal propertyCount(desc.properties.size());

    emitChunk(m_callTransmitText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("zt_int32 ", desc.className, "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)\n", "{\n\t");
        if (hasBase(desc))
            text.put("id = ", desc.baseClassName, "::callTransmit(id, pp, _c);\n\t");
        text.put("if (id < 0)\n\t", "\treturn id;\n\t");

        text.put("if (_c == CMetaClass::InvokeMetaMethod)\n\t{\n\t\t", "switch (id)\n\t\t", "{\n\t");
        appendInvokeCases(text, desc);
        text.put("\t}\n\t", "\tid -= ", functionCount, ";\n\t", "}\n\t");

        // Both property blocks are written whenever the class has a property,
        // even with an empty switch: each must subtract this class's property
        // count, or a derived class would see ids shifted by it and call an
        // accessor on storage of another type.
        if (!desc.properties.empty()) {
            text.put("else if (_c == CMetaClass::ReadProperty)\n\t{\n\t", "\tvoid *_v = pp[0];\n\t",
                     "\tswitch (id)\n\t\t{\n\t");
            appendReadCases(text, desc);
            text.put("\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t");

            text.put("else if (_c == CMetaClass::WriteProperty)\n\t{\n\t\t", "void *_v = pp[0];\n\t",
                     "\tswitch (id)\n\t\t{\n\t");
            appendWriteCases(text, desc);
            text.put("\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t");
        }

        text.put("return id;\n}\n");
    });
}

void CMetaCodeGenerator::makeSignals(const CClassDesc &desc)
{
    emitChunk(m_signalText, m_pieceBuffer, m_sink, [&](auto &text) {
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            if (function.kind != Signal)
                continue;
            const CDecimal index(i);
            text.put("//SIGNAL ", index, "\n");
            text.put("void ", desc.className, "::", function.name, "(");
            const std::size_t n = function.params.size();
            if (n == 0) {
                text.put(")", "\n{\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", NULL);\n}");
            } else {
                for (std::size_t k = 1; k <= n; ++k) {
                    const CParamDesc &param = function.params[k - 1];
                    text.put(param.type, either(param.isReference, " &_t", " _t"), CDecimal(k), either(k < n, ",", ")"));
                }
                text.put("\n", "{\n\tvoid *a[] = { 0, ");
                for (std::size_t k = 1; k <= n; ++k)
                    text.put("const_cast<void*>(reinterpret_cast<const void*>(&_t", CDecimal(k), "))",
                             either(k < n, ",", " };"));
                text.put("\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", a);\n}");
            }
            text.put("\n\n");
        }
    });
}

} // namespace xoc
