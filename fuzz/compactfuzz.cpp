// The compact reader (Formloom::loadEx with the flash on its thread,
// loadFormsEx, CStartupFlash::loadStartupFormsEx) on four texts per input,
// split at 0xFF bytes: the configuration hmi.txt, the flash description
// intro.txt and the form files main.txt and more.txt. Properties:
//  - loadEx returns (the flash thread is joined) and the loader writes no
//    file;
//  - the loader holds no more objects than the texts have widget and map
//    entries, and the active form, if any, is a widget it holds;
//  - every text set on a probe stands in one of the texts, at most a value
//    field's 49 bytes;
//  - every object made is released with the loader.
#include "fuzz/fuzzprobe.h"
#include "fuzz/loaderfuzz.h"
#include "platform/basalt/object.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using zt_fuzz::check;

std::vector<std::string> sections(const std::uint8_t *data, std::size_t size, std::size_t count)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && parts.size() < count)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    parts.resize(count);
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt_fuzz::ScratchDir &dir = zt_fuzz::enterLoaderDir();
    const std::vector<std::string> texts = sections(data, size, 4);
    zt_fuzz::writeBytes(dir / "hmi.txt", texts[0]);
    zt_fuzz::writeBytes(dir / "intro.txt", texts[1]);
    zt_fuzz::writeBytes(dir / "main.txt", texts[2]);
    zt_fuzz::writeBytes(dir / "more.txt", texts[3]);
    const std::set<std::string> before = zt_fuzz::listTree(dir.path());
    FzProbe::reset();
    {
        ZT::Formloom loader("hmi.txt");
        loader.loadEx();
        // Any of the four may be named as a form file, and more than once:
        // each reading looks the ids it made before up.
        const std::string forms = texts[0] + texts[1] + texts[2] + texts[3];
        const std::size_t entries = zt_fuzz::occurrences(forms, "<w ") + zt_fuzz::occurrences(forms, "<map");
        std::set<ZT::CObject *> held;
        ZT::CObjectManager *objects = loader.objectManager();
        for (int id = 0; id <= objects->lastIndex(); ++id) {
            if (ZT::CObject *object = objects->findObjectAt(std::to_string(id).c_str()))
                held.insert(object);
        }
        check(held.size() <= entries, "no more objects than widget and map entries");
        check(objects->lastIndex() < ZT::CObjectManager::SlotCount, "ids stay within the table");
        if (ZT::CWidget *active = loader.getActiveForm())
            check(held.count(active) == 1 && active->inherits("CWidget"), "the active form is a widget held");
        for (const std::string &note : FzProbe::notes())
            check(note.size() <= ZT::CompactCapacity::kPropertyValue &&
                      std::any_of(texts.begin(), texts.end(),
                                  [&note](const std::string &text) { return text.find(note) != std::string::npos; }),
                  "every text set stands in a description");
    }
    check(FzProbe::alive() == 0, "every probe is released with the loader");
    check(zt_fuzz::listTree(dir.path()) == before, "the loader writes no file");
    return 0;
}
