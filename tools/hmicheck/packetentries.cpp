#include "tools/hmicheck/packetentries.h"

#include "packer/pack/binarysearchpacker.h"

ZT_BEGIN_NAMESPACE

namespace {

// The reader's own texts about a damaged pack are the loader's business:
// the checker says what it finds in its own words.
class CSilentConsole : public IPackConsole
{
public:
    void out(const std::string &) override {}
    void err(const std::string &) override {}
};

} // namespace

std::vector<std::string> packetEntryNames(const std::string &path)
{
    CSilentConsole console;
    CZTBinarySearchPacker reader(console);
    std::vector<std::string> names;
    if (!reader.open(path))
        return names;
    reader.forEachEntryName([&names](const std::string &name) { names.push_back(name); });
    reader.close();
    return names;
}

ZT_END_NAMESPACE
