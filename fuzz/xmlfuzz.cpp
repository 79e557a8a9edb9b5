// The XML readers (Formloom::load, loadFlash, loadForms over Basalt's
// CXmlFile) on one file per input, written as the configuration
// hmi/main.xml and as the flash and form files it may name
// (hmi/intro.xml, hmi/forms.xml), so one text is read in every role.
// Properties:
//  - a text that does not parse makes load, loadFlash and loadForms fail
//    and creates no object;
//  - no more probes are held than the text has widget and map elements;
//  - the loader writes no file, and every object made is released with it.
#include "fuzz/fuzzprobe.h"
#include "fuzz/loaderfuzz.h"
#include "platform/basalt/xmlfile.h"
#include "src/navi/formloom/formloom.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

using zt_fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt_fuzz::ScratchDir &dir = zt_fuzz::enterLoaderDir();
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::filesystem::create_directory(dir / "hmi");
    for (const char *name : {"hmi/main.xml", "hmi/intro.xml", "hmi/forms.xml"})
        zt_fuzz::writeBytes(dir / name, text);
    const std::set<std::string> before = zt_fuzz::listTree(dir.path());

    const bool parses = ZT::CXmlFile("hmi/main.xml", ZT::CXmlFile::EncodingUtf8).isLoaded();
    // Elements are the places a probe can be named; "<widget" and "<map"
    // may also stand in comments or texts, so this is a bound.
    const std::size_t elements = zt_fuzz::occurrences(text, "<widget") + zt_fuzz::occurrences(text, "<map");
    FzProbe::reset();
    {
        ZT::Formloom loader("hmi\\main.xml");
        const bool loaded = loader.load();
        const bool flash = loader.loadFlash("hmi/intro.xml");
        const bool forms = loader.loadForms("hmi\\forms.xml");
        if (!parses) {
            check(!loaded && !flash && !forms, "a text that does not parse is a failed load");
            check(FzProbe::made() == 0 && loader.getActiveForm() == NULL, "no object comes of a text that does not parse");
        }
        // The text may be read many times over (named again and again by
        // itself as configuration); a name used again is the same object,
        // and a probe made for a name already taken goes at once.
        check(static_cast<std::size_t>(FzProbe::alive()) <= elements, "no more probes held than elements");
    }
    check(FzProbe::alive() == 0, "every probe is released with the loader");
    check(zt_fuzz::listTree(dir.path()) == before, "the loader writes no file");
    return 0;
}
