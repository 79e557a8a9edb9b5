#ifndef ZT_TESTS_PACKER_PACK_IGNORECASE_H
#define ZT_TESTS_PACKER_PACK_IGNORECASE_H

// A file system that ignores letter case, as Windows' do, for the packer's
// file calls in this process while the object lives (the file layer's
// seam, ZT::setCaseInsensitiveNamesForTests).

#include "packer/pack/filecalls.h"

namespace packtest {

class CaseInsensitiveNames
{
public:
    CaseInsensitiveNames() { ZT::setCaseInsensitiveNamesForTests(true); }
    ~CaseInsensitiveNames() { ZT::setCaseInsensitiveNamesForTests(false); }
    CaseInsensitiveNames(const CaseInsensitiveNames &) = delete;
    CaseInsensitiveNames &operator=(const CaseInsensitiveNames &) = delete;
};

} // namespace packtest

#endif
