#ifndef ZT_PACKER_PACK_SILENTPACKCONSOLE_H
#define ZT_PACKER_PACK_SILENTPACKCONSOLE_H

#include "packer/pack/packconsole.h"

namespace ZT {

// The console that prints nothing: for a reader or a writer whose texts
// go nowhere, as the resource manager's reader (the loader prints
// nothing) and the tests' writers of packs they only need.
class CSilentPackConsole : public IPackConsole
{
public:
    void out(const std::string &text) override;
    void err(const std::string &text) override;
};

} // namespace ZT

#endif
