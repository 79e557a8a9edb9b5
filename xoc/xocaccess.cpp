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
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ClassAccess {
    std::string className;
    std::set<long> readable;
    std::set<long> writable;
    long readCount = -1;  // the read block's "id -= N", -1 without the block
    long writeCount = -1; // the same for the write block
};

enum class Block { None, Invoke, Read, Write };

const std::string transmitHead = "zt_int32 ";
const std::string transmitTail = "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)";
const std::string dataHead = "static const zt_uint32 s_meta_data_";
const std::string dataTail = "[] = {";
// The data table's line that holds the property count, counted from its head.
const int propertyCountLine = 4;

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

bool enclosed(const std::string &line, const std::string &head, const std::string &tail, std::string *name)
{
    if (line.size() <= head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    *name = line.substr(head.size(), line.size() - head.size() - tail.size());
    return true;
}

// A table is written only when the dispatcher can be trusted to number the
// properties as the runtime does: both property blocks, each subtracting the
// count the data table declares, and no label outside it. Anything else
// stops the build; a missing or wrong table would let setProperty call the
// wrong accessor or report a write that never happened.
bool checkClass(const ClassAccess &c, const std::map<std::string, long> &declared, std::string *error)
{
    if (!isIdentifier(c.className)) {
        *error = "unexpected class name \"" + c.className + "\"";
        return false;
    }
    auto found = declared.find(c.className);
    if (found == declared.end()) {
        *error = "no meta data table before the dispatcher of " + c.className;
        return false;
    }
    const long count = found->second;
    if (count == 0) {
        if (c.readCount >= 0 || c.writeCount >= 0) {
            *error = "property blocks in the dispatcher of " + c.className + ", which has no property";
            return false;
        }
        return true;
    }
    if (c.readCount != count || c.writeCount != count) {
        *error = "the dispatcher of " + c.className + " does not subtract its " + std::to_string(count) +
                 " properties in both property blocks";
        return false;
    }
    if ((!c.readable.empty() && *c.readable.rbegin() >= count) || (!c.writable.empty() && *c.writable.rbegin() >= count)) {
        *error = "a property case of " + c.className + " lies beyond its " + std::to_string(count) + " properties";
        return false;
    }
    return true;
}

bool scan(std::istream &in, std::vector<ClassAccess> *classes, std::string *error)
{
    std::map<std::string, long> declared; // class name -> property count of its data table
    std::set<std::string> dispatched;
    ClassAccess current;
    bool inside = false;
    Block block = Block::None;
    std::string dataClass;
    int dataLine = -1;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inside) {
            std::string name;
            if (dataLine >= 0 && ++dataLine == propertyCountLine) {
                long count = 0;
                if (line.empty() || line[0] != '\t' || !readNumber(line, 1, ',', &count)) {
                    *error = "unexpected meta data table of " + dataClass;
                    return false;
                }
                declared[dataClass] = count;
                dataLine = -1;
            } else if (enclosed(line, dataHead, dataTail, &name)) {
                if (declared.count(name) || dataLine >= 0) {
                    *error = "unexpected meta data table of " + name;
                    return false;
                }
                dataClass = name;
                dataLine = 0;
            } else if (enclosed(line, transmitHead, transmitTail, &name)) {
                current = ClassAccess();
                current.className = name;
                inside = true;
                block = Block::None;
            }
            continue;
        }
        if (line == "}") {
            if (!checkClass(current, declared, error))
                return false;
            if (!dispatched.insert(current.className).second) {
                *error = "two dispatchers of " + current.className;
                return false;
            }
            if (declared[current.className] > 0)
                classes->push_back(current);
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
                (block == Block::Read ? current.readCount : current.writeCount) = value;
        }
    }
    if (inside || dataLine >= 0) {
        *error = "the file ends inside the code of a class";
        return false;
    }
    if (dispatched.empty()) {
        // xocwin writes an empty file when it finds no marked class or
        // refuses the header, and still ends with status 0.
        *error = "no generated class (no marked class in the header, or xocwin refused it)";
        return false;
    }
    if (dispatched.size() != declared.size()) {
        *error = "a meta data table without its dispatcher";
        return false;
    }
    return true;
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
    std::vector<ClassAccess> classes;
    std::string error;
    if (!scan(in, &classes, &error)) {
        std::fprintf(stderr, "xocaccess: \"%s\": %s\n", argv[1], error.c_str());
        return 1;
    }

    std::ostringstream out;
    out << "// Written by xocaccess: xocwin's output, then its property accessor tables.\n";
    out << "#include \"" << argv[1] << "\"\n";
    for (const ClassAccess &c : classes) {
        std::string access;
        for (long j = 0; j < c.readCount; ++j) {
            bool r = c.readable.count(j) != 0;
            bool w = c.writable.count(j) != 0;
            access += r && w ? 'b' : r ? 'r' : w ? 'w' : '-';
        }
        out << "static const ::ZT::CPropertyAccessors s_xoc_access_" << c.className << "(&" << c.className
            << "::s_MetaObject, \"" << access << "\");\n";
    }

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "xocaccess: cannot write \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
