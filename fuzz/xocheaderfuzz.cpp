// The header scanner, the class parser and the generator on one header per
// input, through the file xocwin would read. Properties:
//  - the scanner's token list holds no empty or line-feed token once
//    comments are stripped, and every class block gets exactly one
//    description;
//  - xocwin writes one file, <base>_xoc.cpp in the output directory, and
//    nothing else anywhere in the scratch directory; its bytes are the
//    generator's chunks made without a sink, each followed by a line break,
//    every line break CR LF;
//  - in every string table the offsets of the data table point at the
//    signature, property type and property name they stand for.
#include "fuzz/fuzzsupport.h"
#include "xoc/classparser.h"
#include "xoc/compilerdriver.h"
#include "xoc/headerscanner.h"
#include "xoc/metacodegenerator.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zt_fuzz::check;

// The bytes of the C string literals in a chunk of the form
//   static const zt_char s_meta_str_X[] = { "..." "..." };
// with \0 read as a NUL; false when a literal holds any other escape.
bool stringTableBytes(const std::string &chunk, std::string &bytes)
{
    const std::size_t open = chunk.find("[] = {");
    if (open == std::string::npos)
        return false;
    bool inside = false;
    for (std::size_t i = open + 6; i < chunk.size(); ++i) {
        const char c = chunk[i];
        if (!inside) {
            if (c == '"')
                inside = true;
            else if (c == '}')
                return true;
            continue;
        }
        if (c == '"') {
            inside = false;
        } else if (c == '\\') {
            if (i + 1 >= chunk.size() || chunk[i + 1] != '0')
                return false;
            bytes.push_back('\0');
            ++i;
        } else {
            bytes.push_back(c);
        }
    }
    return false;
}

std::string cString(const std::string &table, std::uint64_t offset)
{
    if (offset >= table.size())
        return "<past the table>";
    return std::string(table.c_str() + offset);
}

// Texts the literals hold as they are: no quote, backslash or NUL.
bool plainText(const std::string &text)
{
    return text.find_first_of(std::string("\"\\\0", 3)) == std::string::npos;
}

bool plainDescription(const xoc::CClassDesc &desc)
{
    bool plain = plainText(desc.className);
    for (const xoc::CFunctionDesc &function : desc.functions) {
        plain = plain && plainText(function.name);
        for (const xoc::CParamDesc &param : function.params)
            plain = plain && plainText(param.type);
    }
    for (const xoc::CPropertyDesc &property : desc.properties)
        plain = plain && plainText(property.type) && plainText(property.name);
    return plain;
}

void checkStringTable(xoc::CMetaCodeGenerator &generator, const xoc::CClassDesc &desc)
{
    std::string table;
    if (!plainDescription(desc) || !stringTableBytes(generator.metaStringText(), table))
        return;
    check(cString(table, 0) == desc.className, "the string table starts with the class name");
    check(generator.signatureOffsets().size() == desc.functions.size(), "one offset per signature");
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const xoc::CFunctionDesc &function = desc.functions[i];
        std::string signature = function.name + "(";
        for (std::size_t k = 0; k < function.params.size(); ++k)
            signature += (k ? "," : "") + function.params[k].type;
        signature += ")";
        check(cString(table, generator.signatureOffsets()[i]) == signature, "a signature offset points at it");
    }
    check(generator.propertyEntries().size() == desc.properties.size(), "one entry per property");
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const xoc::PropertyEntry &entry = generator.propertyEntries()[j];
        check(cString(table, entry.typeOffset) == desc.properties[j].type, "a type offset points at it");
        check(cString(table, entry.nameOffset) == desc.properties[j].name, "a name offset points at it");
    }
}

// What xocwin's file must hold: every chunk the driver makes, in its order,
// made here without a sink.
std::string expectedOutput(const xoc::CHeaderScanner &scanner, const xoc::CClassParser &parser,
                           const std::string &headerPath)
{
    xoc::CMetaCodeGenerator generator;
    std::string text;
    auto add = [&text](const std::string &chunk) { text += chunk + "\n"; };
    bool first = true;
    for (std::size_t i = 0; i < parser.classes().size(); ++i) {
        if (!xoc::CClassParser::isMetaClass(scanner.blocks()[i].tokens))
            continue;
        const xoc::CClassDesc &desc = parser.classes()[i];
        if (first) {
            generator.makeFileHeader(xoc::CCompilerDriver::baseNameOf(headerPath));
            add(generator.fileHeaderText());
            generator.makeIncludeLine(headerPath);
            add(generator.includeText());
            first = false;
        }
        generator.makeNamespaceLines(scanner.namespaces());
        add(generator.namespaceText());
        add("ZT_USE_NAMESPACE");
        generator.makeMetaStrings(desc);
        add(generator.metaStringText());
        checkStringTable(generator, desc);
        generator.makeMetaData(desc);
        add(generator.metaDataText());
        generator.makeMetaObject(desc);
        add(generator.metaObjectText());
        generator.makeGetMetaObject(desc);
        add(generator.getMetaObjectText());
        generator.makeGetObjectbyName(desc);
        add(generator.getObjectbyNameText());
        generator.makeCallTransmit(desc);
        add(generator.callTransmitText());
        generator.makeSignals(desc);
        add(generator.signalText());
    }
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static zt_fuzz::ScratchDir scratch;
    scratch.clear();
    const std::string header = scratch / "panel.h";
    const std::string outDir = scratch / "out";
    zt_fuzz::writeBytes(header, std::string(reinterpret_cast<const char *>(data), size));
    std::filesystem::create_directory(outDir);

    xoc::CHeaderScanner scanner;
    check(scanner.loadFile(header), "a regular header loads");
    scanner.stripComments();
    for (std::string_view token : scanner.tokens())
        check(!token.empty() && token != "\n", "no empty or line-feed token is left");
    scanner.splitClasses();
    xoc::CClassParser parser;
    parser.parseClasses(scanner.blocks());
    check(parser.classes().size() == scanner.blocks().size(), "one description per block");

    std::FILE *console = std::fopen("/dev/null", "w");
    check(console != nullptr, "/dev/null opens");
    xoc::CCompilerDriver driver(console);
    const char *argv[] = {"xocwin", header.c_str(), outDir.c_str()};
    check(driver.run(3, argv) == 0, "xocwin ends with status 0");
    std::fclose(console);

    const std::set<std::string> expectedTree = {"out", "out/panel_xoc.cpp", "panel.h"};
    check(zt_fuzz::listTree(scratch.path()) == expectedTree, "xocwin writes only <base>_xoc.cpp");
    const std::string written = zt_fuzz::readBytes(outDir + "/panel_xoc.cpp");
    check(written == expectedOutput(scanner, parser, header), "the file is the generator's chunks in order");
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n')
            check(i > 0 && written[i - 1] == '\r', "every line feed follows a carriage return");
    }
    return 0;
}
