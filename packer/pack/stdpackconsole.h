#ifndef ZT_PACKER_PACK_STDPACKCONSOLE_H
#define ZT_PACKER_PACK_STDPACKCONSOLE_H

#include "packer/pack/packconsole.h"

#include <cstdio>

namespace ZT {

// The console on two C streams, standard output and standard error unless
// told otherwise. The out stream is flushed before anything goes to err,
// so the two keep their order where both reach one terminal.
class CStdPackConsole : public IPackConsole {
public:
    explicit CStdPackConsole(std::FILE *outStream = stdout, std::FILE *errStream = stderr);
    void out(const std::string &text) override;
    void err(const std::string &text) override;

private:
    std::FILE *m_out;
    std::FILE *m_err;
};

// The process's console on standard output and standard error, what the
// reader, the writer and the command line use unless handed another.
IPackConsole &stdPackConsole();

} // namespace ZT

#endif
