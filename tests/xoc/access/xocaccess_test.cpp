// xocaccess, the step of zt_xoc that reads xocwin's dispatchers to learn
// which properties have READ and WRITE accessors. Its input here is written
// by hand in the shape of xocwin's output; only the data table's count lines
// and the dispatcher are given, which is all it reads.

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lines of one class: its data table head and count lines, then its
// dispatcher. read and write are the property blocks' bodies (case lines
// and the subtraction), or NULL to leave the block out.
std::string classText(const std::string &name, int properties, const char *read, const char *write)
{
    std::string text = "static const zt_uint32 s_meta_data_" + name + "[] = {\n"
                       "\t0,\t\t//v\n"
                       "\t0,\t\t//n\n"
                       "\t0,\t6,\t//m\n"
                       "\t" + std::to_string(properties) + ",\t6,\n"
                       "\t0\t\t//eof\n"
                       "};\n"
                       "\n"
                       "zt_int32 " + name + "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)\n"
                       "{\n"
                       "\tid = CObject::callTransmit(id, pp, _c);\n"
                       "\tif (id < 0)\n"
                       "\t\treturn id;\n"
                       "\tif (_c == CMetaClass::InvokeMetaMethod)\n"
                       "\t{\n"
                       "\t\tswitch (id)\n"
                       "\t\t{\n"
                       "\t\t}\n"
                       "\t\tid -= 0;\n"
                       "\t}\n";
    if (read)
        text += std::string("\telse if (_c == CMetaClass::ReadProperty)\n\t{\n\t\tvoid *_v = pp[0];\n\t\tswitch (id)\n\t\t{\n") +
                read + "\t}\n";
    if (write)
        text += std::string("\telse if (_c == CMetaClass::WriteProperty)\n\t{\n\t\tvoid *_v = pp[0];\n\t\tswitch (id)\n\t\t{\n") +
                write + "\t}\n";
    text += "\treturn id;\n}\n\n";
    return text;
}

std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

const char *flashWrites = "\t\t\tcase 0: addImage(*reinterpret_cast< string*>(_v)); break;\n"
                          "\t\t\tcase 1: setSwitchtime(*reinterpret_cast< zt_uint16*>(_v)); break;\n"
                          "\t\t\tcase 2: setSticktime(*reinterpret_cast< zt_uint16*>(_v)); break;\n"
                          "\t\t\tcase 3: setscreenWidth(*reinterpret_cast< zt_uint16*>(_v)); break;\n"
                          "\t\t\tcase 4: setscreenHeight(*reinterpret_cast< zt_uint16*>(_v)); break;\n"
                          "\t\t}\n\t\tid -= 5;\n";
const char *noCases5 = "\t\t}\n\t\tid -= 5;\n";
const char *noCases3 = "\t\t}\n\t\tid -= 3;\n";
const char *read0 = "\t\t\tcase 0: *reinterpret_cast< int*>(_v) = a(); break;\n\t\t}\n\t\tid -= 3;\n";
const char *write1 = "\t\t\tcase 1: setB(*reinterpret_cast< int*>(_v)); break;\n\t\t}\n\t\tid -= 3;\n";

struct ToolRun {
    int status;
    std::string unit;
    std::string head; // the unit's first two lines, naming the input file
};

// Each run gets a directory of its own: tests run in parallel.
ToolRun runXocaccess(const std::string &input, bool writeInput = true)
{
    const zttest::TempDir dir("xocaccess");
    const std::string in = dir.file("in_xoc.cpp");
    const std::string out = dir.file("out_unit.cpp");
    if (writeInput)
        zttest::writeFile(in, input);
    const zttest::ProgramResult result = zttest::runProgram(ZT_XOCACCESS, {in, out}, dir.path());
    ToolRun run;
    run.status = result.status;
    run.unit = zttest::readFile(out);
    run.head = "// Written by xocaccess: xocwin's output, then its property accessor tables.\n#include \"" + in + "\"\n";
    return run;
}

TEST(Xocaccess, WritesOneTablePerClassWithProperties)
{
    struct Row {
        const char *what;
        std::string input;
        std::string tables;
    };
    const Row rows[] = {
        {"startup flash shape", crlf(classText("CSplashScreen", 5, noCases5, flashWrites)),
         "static const ::ZT::CPropertyAccessors s_xoc_access_CSplashScreen(&CSplashScreen::s_MetaObject, \"wwwww\");\n"},
        {"read only, write only, neither", crlf(classText("_C_1", 3, read0, write1)),
         "static const ::ZT::CPropertyAccessors s_xoc_access__C_1(&_C_1::s_MetaObject, \"rw-\");\n"},
        {"LF line ends", classText("_C_1", 3, read0, write1),
         "static const ::ZT::CPropertyAccessors s_xoc_access__C_1(&_C_1::s_MetaObject, \"rw-\");\n"},
        {"namespaces, a class without properties between two with",
         crlf("using namespace ns1;\n\nZT_USE_NAMESPACE\n" + classText("CA", 3, noCases3, noCases3) +
              "using namespace ns1;\n\nZT_USE_NAMESPACE\n" + classText("CNone", 0, nullptr, nullptr) +
              "using namespace ns1;\n\nZT_USE_NAMESPACE\n" + classText("CFlash2", 5, noCases5, flashWrites)),
         "static const ::ZT::CPropertyAccessors s_xoc_access_CA(&CA::s_MetaObject, \"---\");\n"
         "static const ::ZT::CPropertyAccessors s_xoc_access_CFlash2(&CFlash2::s_MetaObject, \"wwwww\");\n"},
        {"only a class without properties", crlf(classText("CNone", 0, nullptr, nullptr)), ""},
        {"UTF-8 class name", crlf(classText("C\xC3\x9C", 3, read0, write1)),
         "static const ::ZT::CPropertyAccessors s_xoc_access_C\xC3\x9C(&C\xC3\x9C::s_MetaObject, \"rw-\");\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = runXocaccess(row.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(run.head + row.tables, run.unit);
    }
}

// Whatever it cannot vouch for stops the build and leaves no unit behind.
TEST(Xocaccess, RefusesWhatItCannotReadExactly)
{
    struct Row {
        const char *what;
        std::string input;
    };
    const std::string flash = classText("CSplashScreen", 5, noCases5, flashWrites);
    const Row rows[] = {
        {"empty output: no marked class, or the header was refused", ""},
        {"no read block: ids of derived classes would shift", classText("CSplashScreen", 5, nullptr, flashWrites)},
        {"no write block", classText("_C_1", 3, read0, nullptr)},
        {"subtracts fewer than the table declares", classText("CSplashScreen", 6, noCases5, flashWrites)},
        {"case beyond the properties", classText("_C_1", 1, "\t\t}\n\t\tid -= 1;\n", write1)},
        {"property blocks in a class without properties", classText("CNone", 0, noCases3, noCases3)},
        {"file ends inside the dispatcher", flash.substr(0, flash.size() - 4)},
        {"file ends inside the data table", flash.substr(0, flash.find("\t0,\t6,"))},
        {"dispatcher without data table", flash.substr(flash.find("zt_int32 "))},
        {"data table without dispatcher", flash.substr(0, flash.find("zt_int32 ")) + classText("CNone", 0, nullptr, nullptr)},
        {"the same class twice", flash + flash},
        {"class name that is no identifier", classText("C-D", 3, read0, write1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = runXocaccess(crlf(row.input));
        EXPECT_EQ(1, run.status);
        EXPECT_EQ("", run.unit);
    }
    EXPECT_EQ(1, runXocaccess("", false).status); // xocwin wrote nothing at all
}

} // namespace
