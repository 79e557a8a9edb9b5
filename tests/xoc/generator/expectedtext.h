/*
 * Holds the text the generator tests compare against, as builders that fill in class name, base or
 * count and as literal blocks for two sample classes, CFoo and CStartupFlash. Blocks are Lines
 * without line ends, so that join() can put them together before lf() or crlf() adds the breaks.
 * The callTransmit builders give fragments that form a function only in the order head, invoke
 * block, property blocks, tail. Offsets in the literal tables build on each other: a changed name
 * shifts every number after it.
 */
#ifndef TESTS_XOC_GENERATOR_EXPECTEDTEXT_H
#define TESTS_XOC_GENERATOR_EXPECTEDTEXT_H

// Expected generated text, written by hand line by line. Non-ASCII text is
// GBK, spelled byte by byte.

#include <initializer_list>
#include <string>
#include <vector>

// Macros rather than constants, so that the compiler can join them with the literals beside them.
// A \x escape swallows every hex digit that follows it, which is why the "6" in GBK_METHODS stands
// in a literal of its own: "\xAA6" would be read as a single escape.
#define GBK_COLON "\xA3\xBA"
#define GBK_COMMA "\xA3\xAC"
// "版本号"
#define GBK_VERSION "\xB0\xE6\xB1\xBE\xBA\xC5"
// "类名索引"
#define GBK_CLASSNAME "\xC0\xE0\xC3\xFB\xCB\xF7\xD2\xFD"
// "方法索引的偏移（相对本结构的偏移量为6）"
#define GBK_METHODS \
    "\xB7\xBD\xB7\xA8\xCB\xF7\xD2\xFD\xB5\xC4\xC6\xAB\xD2\xC6\xA3\xA8\xCF\xE0\xB6\xD4" \
    "\xB1\xBE\xBD\xE1\xB9\xB9\xB5\xC4\xC6\xAB\xD2\xC6\xC1\xBF\xCE\xAA" "6" "\xA3\xA9"
// " 方法签名的索引（相对s_meta_str_" and "结构的偏移）"
#define GBK_SIG_HEAD " \xB7\xBD\xB7\xA8\xC7\xA9\xC3\xFB\xB5\xC4\xCB\xF7\xD2\xFD\xA3\xA8\xCF\xE0\xB6\xD4" "s_meta_str_"
#define GBK_SIG_TAIL "\xBD\xE1\xB9\xB9\xB5\xC4\xC6\xAB\xD2\xC6\xA3\xA9"

namespace expected {

using Lines = std::vector<std::string>;

// Every line followed by "\n".
inline std::string lf(const Lines &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// Every line followed by CR LF, as the output file stores it.
inline std::string crlf(const Lines &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

inline Lines join(std::initializer_list<Lines> parts)
{
    // Parts are copied in the order given. An empty part adds nothing, so {} stands for a switch
    // without cases, while {""} adds one empty line.
    Lines all;
    for (const Lines &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Lines fileHeader(const std::string &baseName)
{
    return {
        "/**",
        "* Copyright (C) The ZT Framework Project. All rights reserved.",
        "* ",
        "* File" GBK_COLON + baseName + "_xoc.cpp",
        "* Content" GBK_COLON "XOC auto generated file" GBK_COMMA "don't change it!",
        "* ",
        "* Version" GBK_COLON "0 ",
        "* Author" GBK_COLON "ZT Framework Team ",
        "* ",
        "* Change History" GBK_COLON " ",
        "* ",
        "**/ ",
    };
}

// The chunks that differ from class to class only by the class's and the
// base's name; base "NULL" stands for a class without base.
inline Lines metaObject(const std::string &cls, const std::string &base)
{
    // The test is for the text "NULL", not for an empty string: "CBar" becomes
    // &CBar::s_MetaObject, while "NULL" is written without & or scope.
    const std::string baseRecord = base == "NULL" ? "NULL" : "&" + base + "::s_MetaObject";
    return {"const CMetaClass " + cls + "::s_MetaObject = {", "\t" + baseRecord + ", s_meta_str_" + cls + ",",
            "\ts_meta_data_" + cls + "};"};
}

inline Lines getMetaObject(const std::string &cls)
{
    return {"const CMetaClass *" + cls + "::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}"};
}

inline Lines getObjectbyName(const std::string &cls, const std::string &base)
{
    // The generated strcmp compares with the start of the string table and stops at its first \0,
    // so only the class name counts although signatures follow it. A name that differs is passed
    // up to the base; a class without base answers 0.
    return {"void *" + cls + "::getObjectbyName(const zt_char *strClassName)",
            "{",
            "\tif (!strClassName)",
            "\t\treturn 0;",
            "\tif (!strcmp(strClassName, s_meta_str_" + cls + "))",
            "\t\treturn static_cast<void*>(const_cast< " + cls + "*>(this));",
            base == "NULL" ? "\treturn 0;" : "\treturn " + base + "::getObjectbyName(strClassName);",
            "}"};
}

// The record and both lookups, each followed by the empty line the driver
// writes after a chunk.
inline Lines recordAndLookups(const std::string &cls, const std::string &base)
{
    return join({metaObject(cls, base), {""}, getMetaObject(cls), {""}, getObjectbyName(cls, base), {""}});
}

// The first three lines of every meta data table.
inline Lines metaDataHead(const std::string &cls)
{
    return {"static const zt_uint32 s_meta_data_" + cls + "[] = {", "\t0,\t\t//" GBK_VERSION,
            "\t0,\t\t//" GBK_CLASSNAME};
}

// callTransmit up to its invoke block: the base's call only with a base.
inline Lines callTransmitHead(const std::string &cls, const std::string &base)
{
    // A base generated the same way hands id back reduced by its own count. A negative result
    // means the base has taken the call, so the text returns before its own switch. That check is
    // written without a base too.
    Lines lines = {"zt_int32 " + cls + "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{"};
    if (base != "NULL")
        lines.push_back("\tid = " + base + "::callTransmit(id, pp, _c);");
    lines.insert(lines.end(), {"\tif (id < 0)", "\t\treturn id;"});
    return lines;
}

inline Lines invokeBlock(const Lines &cases, const std::string &count)
{
    // This block opens with a plain if and propertyBlock() with else if, so this one has to come
    // first. The subtraction is written even for a count of "0".
    return join({{"\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{"},
                 cases,
                 {"\t\t}", "\t\tid -= " + count + ";", "\t}"}});
}

// mode is "ReadProperty" or "WriteProperty".
inline Lines propertyBlock(const std::string &mode, const Lines &cases, const std::string &count)
{
    // The value travels in pp[0], whereas the arguments of a call start at pp[1]. The count covers
    // properties without a case in this mode as well, so that reading and writing reduce id by the
    // same amount for a derived class.
    return join({{"\telse if (_c == CMetaClass::" + mode + ")", "\t{", "\t\tvoid *_v = pp[0];", "\t\tswitch (id)",
                  "\t\t{"},
                 cases,
                 {"\t\t}", "\t\tid -= " + count + ";", "\t}"}});
}

inline const Lines callTransmitTail = {"\treturn id;", "}"};

// The worked example: CFoo : CBar with signals moved(int x, int y) and
// retitled(const CString &text), channel reset(), property int level
// (READ level, WRITE setLevel).
inline const Lines fooMetaStrings = {
    "static const zt_char s_meta_str_CFoo[] = {",
    "\t\"CFoo\\0\\0\"",
    "\t\"moved(int,int)\\0\"",
    "\t\"retitled(const CString)\\0\"",
    "\t\"reset()\\0\"",
    "\t\"int\\0level\\0\"",
    "};",
};

// Offsets count the bytes of fooMetaStrings, each \0 as one: CFoo takes 4 + 2 = 6, moved(int,int)
// 14 + 1 ends at 21, retitled(const CString) 23 + 1 at 45, reset() 7 + 1 at 53, int 3 + 1 at 57.
// The property records start at word 15, after 6 head words and 3 functions of 3 words each. A
// property line gives the name offset 57 before the type offset 53, the reverse of their order in
// the string table.
inline const Lines fooMetaData = {
    "static const zt_uint32 s_meta_data_CFoo[] = {",
    "\t0,\t\t//" GBK_VERSION,
    "\t0,\t\t//" GBK_CLASSNAME,
    "\t3,\t6,\t//" GBK_METHODS,
    "\t1,\t15,",
    "",
    "\t//signals: signature, flags",
    "\t6,\t0,\tCMetaClass::signal,\t//6:" GBK_SIG_HEAD "CFoo" GBK_SIG_TAIL,
    "\t21,\t0,\tCMetaClass::signal,\t//21:" GBK_SIG_HEAD "CFoo" GBK_SIG_TAIL,
    "\t",
    "\t//channels: signature, flags",
    "\t45,\t0,\tCMetaClass::channel,\t//45:" GBK_SIG_HEAD "CFoo" GBK_SIG_TAIL,
    "\t",
    "\t//properties: name, type, flags",
    "\t57,\t53,\tCMetaClass::property,",
    "\t0\t\t//eof",
    "};",
};

inline const Lines fooMetaObject = {
    "const CMetaClass CFoo::s_MetaObject = {",
    "\t&CBar::s_MetaObject, s_meta_str_CFoo,",
    "\ts_meta_data_CFoo};",
};

inline const Lines fooGetMetaObject = {
    "const CMetaClass *CFoo::getMetaObject() const",
    "{",
    "\treturn &s_MetaObject;",
    "}",
};

inline const Lines fooGetObjectbyName = {
    "void *CFoo::getObjectbyName(const zt_char *strClassName)",
    "{",
    "\tif (!strClassName)",
    "\t\treturn 0;",
    "\tif (!strcmp(strClassName, s_meta_str_CFoo))",
    "\t\treturn static_cast<void*>(const_cast< CFoo*>(this));",
    "\treturn CBar::getObjectbyName(strClassName);",
    "}",
};

// Past the base, id 2 calls reset() and leaves as 2 - 3 = -1, which makes a derived class return
// at once. Id 3 matches no case and leaves as 0, the first function of a derived class. A
// reference parameter is read through its plain type, here const CString(*).
inline const Lines fooCallTransmit = {
    "zt_int32 CFoo::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)",
    "{",
    "\tid = CBar::callTransmit(id, pp, _c);",
    "\tif (id < 0)",
    "\t\treturn id;",
    "\tif (_c == CMetaClass::InvokeMetaMethod)",
    "\t{",
    "\t\tswitch (id)",
    "\t\t{",
    "\t\t\tcase 0: moved((*reinterpret_cast<int(*)>(pp[1])),(*reinterpret_cast<int(*)>(pp[2]))); break;",
    "\t\t\tcase 1: retitled((*reinterpret_cast<const CString(*)>(pp[1]))); break;",
    "\t\t\tcase 2: reset(); break;",
    "\t\t}",
    "\t\tid -= 3;",
    "\t}",
    "\telse if (_c == CMetaClass::ReadProperty)",
    "\t{",
    "\t\tvoid *_v = pp[0];",
    "\t\tswitch (id)",
    "\t\t{",
    "\t\t\tcase 0: *reinterpret_cast< int*>(_v) = level(); break;",
    "\t\t}",
    "\t\tid -= 1;",
    "\t}",
    "\telse if (_c == CMetaClass::WriteProperty)",
    "\t{",
    "\t\tvoid *_v = pp[0];",
    "\t\tswitch (id)",
    "\t\t{",
    "\t\t\tcase 0: setLevel(*reinterpret_cast< int*>(_v)); break;",
    "\t\t}",
    "\t\tid -= 1;",
    "\t}",
    "\treturn id;",
    "}",
};

// The numbers 0 and 1 equal the case labels in fooCallTransmit, and a[1] and a[2] are what it
// reads as pp[1] and pp[2]. The two neighbouring literals without a comma form one generated line;
// a comma would make two of them. The channel reset has no body here.
inline const Lines fooSignals = {
    "//SIGNAL 0",
    "void CFoo::moved(int _t1,int _t2)",
    "{",
    "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)),"
    "const_cast<void*>(reinterpret_cast<const void*>(&_t2)) };",
    "\tCMetaClass::activate(this, &s_MetaObject, 0, a);",
    "}",
    "",
    "//SIGNAL 1",
    "void CFoo::retitled(const CString &_t1)",
    "{",
    "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
    "\tCMetaClass::activate(this, &s_MetaObject, 1, a);",
    "}",
    "",
};

// CStartupFlash: no functions, five WRITE-only properties.
inline const Lines flashMetaStrings = {
    "static const zt_char s_meta_str_CStartupFlash[] = {",
    "\t\"CStartupFlash\\0\\0\"",
    "\t\"string\\0images\\0\"",
    "\t\"zt_uint16\\0switchtime\\0\"",
    "\t\"zt_uint16\\0sticktime\\0\"",
    "\t\"zt_uint16\\0screenWidth\\0\"",
    "\t\"zt_uint16\\0screenHeight\\0\"",
    "};",
};

// Words 0, 0, 0, 6, 5, 6, (22, 15, 2), (39, 29, 2), (60, 50, 2),
// (80, 70, 2), (102, 92, 2), 0.
inline const Lines flashMetaData = {
    "static const zt_uint32 s_meta_data_CStartupFlash[] = {",
    "\t0,\t\t//" GBK_VERSION,
    "\t0,\t\t//" GBK_CLASSNAME,
    "\t0,\t6,\t//" GBK_METHODS,
    "\t5,\t6,",
    "",
    "\t//signals: signature, flags",
    "\t",
    "\t//properties: name, type, flags",
    "\t22,\t15,\tCMetaClass::property,",
    "\t39,\t29,\tCMetaClass::property,",
    "\t60,\t50,\tCMetaClass::property,",
    "\t80,\t70,\tCMetaClass::property,",
    "\t102,\t92,\tCMetaClass::property,",
    "\t0\t\t//eof",
    "};",
};

// The read block with its empty switch is the aligned block: no property
// has a READ accessor, yet the block subtracts the five properties.
inline Lines flashCallTransmit(const std::string &base)
{
    return join({callTransmitHead("CStartupFlash", base),
                 invokeBlock({}, "0"),
                 propertyBlock("ReadProperty", {}, "5"),
                 propertyBlock("WriteProperty",
                               {"\t\t\tcase 0: addImage(*reinterpret_cast< string*>(_v)); break;",
                                "\t\t\tcase 1: setSwitchtime(*reinterpret_cast< zt_uint16*>(_v)); break;",
                                "\t\t\tcase 2: setSticktime(*reinterpret_cast< zt_uint16*>(_v)); break;",
                                "\t\t\tcase 3: setscreenWidth(*reinterpret_cast< zt_uint16*>(_v)); break;",
                                "\t\t\tcase 4: setscreenHeight(*reinterpret_cast< zt_uint16*>(_v)); break;"},
                               "5"),
                 callTransmitTail});
}

} // namespace expected

#endif
