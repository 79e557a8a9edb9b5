// xocaccess <header> <generated _xoc.cpp> <unit .cpp>
//
// Writes the translation unit that zt_xoc compiles in place of xocwin's
// output: it includes that output unchanged and adds, for every generated
// class with properties, the table of which properties its dispatcher can
// read and write. The dispatcher alone cannot tell the runtime that a
// property has no READ or no WRITE accessor; the header's declarations
// can. The header is read by the compiler's own scanner and parser, so the
// classes and their properties are those xocwin generated from it.

#include "xoc/classparser.h"
#include "xoc/headerscanner.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Bytes above 0x7F are allowed: compilers take UTF-8 identifiers.
bool isIdentifier(const std::string &name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  static_cast<unsigned char>(c) >= 0x80;
        if (!ok)
            return false;
    }
    return true;
}

// One letter per property, in the order of the dispatcher's property ids.
std::string accessLetters(const xoc::CClassDesc &desc)
{
    std::string access;
    for (const xoc::CPropertyDesc &property : desc.properties) {
        const bool r = !property.readAccessor.empty();
        const bool w = !property.writeAccessor.empty();
        access += r && w ? 'b' : r ? 'r' : w ? 'w' : '-';
    }
    return access;
}

// The tables of every marked class with properties, appended to `out`.
// A class the unit cannot name, or one generated twice, stops the build.
bool appendTables(const xoc::CHeaderScanner &scanner, std::ostream &out, std::string *error)
{
    std::set<std::string> generated;
    bool named = true;
    xoc::CClassDesc desc;
    xoc::CClassParser::forEachMarkedClass(scanner.blocks(), desc, [&](const xoc::CClassDesc &c) {
        if (!named)
            return;
        if (!isIdentifier(c.className)) {
            *error = "unexpected class name \"" + c.className + "\"";
            named = false;
        } else if (!generated.insert(c.className).second) {
            *error = "two marked classes named " + c.className;
            named = false;
        } else if (!c.properties.empty()) {
            out << "static const ::ZT::CPropertyAccessors s_xoc_access_" << c.className << "(&" << c.className
                << "::s_MetaObject, \"" << accessLetters(c) << "\");\n";
        }
    });
    if (!named)
        return false;
    if (generated.empty()) {
        // xocwin writes an empty file when it finds no marked class or
        // refuses the header, and still ends with status 0.
        *error = "no generated class (no marked class in the header, or xocwin refused it)";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <header> <generated _xoc.cpp> <unit .cpp>\n", argv[0]);
        return 2;
    }
    const char *header = argv[1];
    const char *generated = argv[2];
    xoc::CHeaderScanner scanner;
    if (!scanner.scanFile(header)) {
        std::fprintf(stderr, "xocaccess: cannot read \"%s\"\n", header);
        return 1;
    }

    std::ostringstream out;
    out << "// Written by xocaccess: xocwin's output, then its property accessor tables.\n";
    out << "#include \"" << generated << "\"\n";
    std::string error;
    if (!appendTables(scanner, out, &error)) {
        std::fprintf(stderr, "xocaccess: \"%s\": %s\n", header, error.c_str());
        return 1;
    }
    // Its text is never read, only its being there: xocwin ran and wrote it.
    {
        std::ifstream in(generated, std::ios::binary);
        if (!in || in.peek() == std::ifstream::traits_type::eof()) {
            std::fprintf(stderr, "xocaccess: \"%s\" is missing or empty (did xocwin run?)\n", generated);
            return 1;
        }
    }

    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "xocaccess: cannot write \"%s\"\n", argv[3]);
        return 1;
    }
    return 0;
}
