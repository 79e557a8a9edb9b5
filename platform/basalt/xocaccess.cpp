// xocaccess <generated _xoc.cpp> <unit .cpp>
//
// Writes the translation unit that zt_xoc compiles in place of xocwin's
// output: it includes that output unchanged and adds, for every generated
// class with properties, the table of which properties its dispatcher can
// read and write. The dispatcher alone cannot tell the runtime that a
// property has no READ or no WRITE accessor; its case labels can.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What scan() gathers from one callTransmit definition: property ids seen as case labels, kept
// apart for reading and writing.
struct ClassAccess {
    std::string className;
    std::set<long> readable;
    std::set<long> writable;
    // Stays -1 until an "id -= N;" line is met in the read or write branch; a class left at -1 or
    // 0 gets no table.
    long propertyCount = -1;
};

// The branch of the dispatcher that the current line belongs to. Case labels look alike in each
// branch, so only this tells a readable property from a writable one, and a method's label from
// both.
enum class Block { None, Invoke, Read, Write };

const std::string transmitHead = "zt_int32 ";
const std::string transmitTail = "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)";

// Reads the digits from position from up to the first end character. Anything else in between
// fails, and so does an empty run; the limit of nine digits keeps the sum within a 32-bit long. On
// failure *value is left as it was.
bool readNumber(const std::string &text, std::size_t from, char end, long *value)
{
    std::size_t stop = text.find(end, from);
    if (stop == std::string::npos || stop == from || stop - from > 9)
        return false;
    long number = 0;
    for (std::size_t i = from; i < stop; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    *value = number;
    return true;
}

// The class name becomes part of a variable's name in the output, so a qualified name such as A::B
// is refused here.
bool isIdentifier(const std::string &name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Goes line by line and matches whole lines or fixed prefixes, tabs included, so it depends on the
// exact layout of the generated text. A class is kept only once its closing brace is reached.
std::vector<ClassAccess> scan(std::istream &in)
{
    std::vector<ClassAccess> classes;
    ClassAccess current;
    bool inside = false;
    Block block = Block::None;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a CRLF ending leaves a '\r' that would defeat the
        // exact comparisons below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inside) {
            if (line.size() > transmitHead.size() + transmitTail.size() && line.compare(0, transmitHead.size(), transmitHead) == 0 &&
                line.compare(line.size() - transmitTail.size(), transmitTail.size(), transmitTail) == 0) {
                current = ClassAccess();
                current.className = line.substr(transmitHead.size(), line.size() - transmitHead.size() - transmitTail.size());
                inside = true;
                block = Block::None;
            }
            continue;
        }
        // Only a brace in the first column ends the function; indented ones belong to inner
        // blocks.
        if (line == "}") {
            if (current.propertyCount > 0 && isIdentifier(current.className))
                classes.push_back(current);
            inside = false;
        } else if (line == "\tif (_c == CMetaClass::InvokeMetaMethod)") {
            block = Block::Invoke;
        } else if (line == "\telse if (_c == CMetaClass::ReadProperty)") {
            block = Block::Read;
        } else if (line == "\telse if (_c == CMetaClass::WriteProperty)") {
            block = Block::Write;
        } else if (block == Block::Read || block == Block::Write) {
            long value = 0;
            if (line.compare(0, 8, "\t\t\tcase ") == 0 && readNumber(line, 8, ':', &value))
                (block == Block::Read ? current.readable : current.writable).insert(value);
            else if (line.compare(0, 8, "\t\tid -= ") == 0 && readNumber(line, 8, ';', &value))
                current.propertyCount = value;
        }
    }
    return classes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <generated _xoc.cpp> <unit .cpp>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "xocaccess: cannot read \"%s\" (did xocwin run?)\n", argv[1]);
        return 1;
    }
    std::vector<ClassAccess> classes = scan(in);

    std::ostringstream out;
    out << "// Written by xocaccess: xocwin's output, then its property accessor tables.\n";
    out << "#include \"" << argv[1] << "\"\n";
    for (const ClassAccess &c : classes) {
        std::string access;
        // One letter per property, in id order: with a count of 3, readable {0, 1} and writable
        // {1, 2}, the text is "rbw".
        for (long j = 0; j < c.propertyCount; ++j) {
            bool r = c.readable.count(j) != 0;
            bool w = c.writable.count(j) != 0;
            access += r && w ? 'b' : r ? 'r' : w ? 'w' : '-';
        }
        out << "static const ::ZT::CPropertyAccessors s_xoc_access_" << c.className << "(&" << c.className
            << "::s_MetaObject, \"" << access << "\");\n";
    }

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    // Closing flushes the buffered text, so the check below also catches a write that fails only
    // then, as well as a failed open.
    file.close();
    if (!file) {
        std::fprintf(stderr, "xocaccess: cannot write \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
