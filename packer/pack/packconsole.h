#ifndef ZT_PACKER_PACK_PACKCONSOLE_H
#define ZT_PACKER_PACK_PACKCONSOLE_H

#include <string>

namespace ZT {

// Where the packer's reader, writer and command line print their fixed
// texts: progress on out, failures on err. Handed to them, so a caller can
// route or silence the texts and tests read them in process.
class IPackConsole {
public:
    virtual ~IPackConsole() = default;
    virtual void out(const std::string &text) = 0;
    virtual void err(const std::string &text) = 0;

    // printf-formatted texts, formatted exactly as printf would.
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    void outf(const char *format, ...);
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    void errf(const char *format, ...);
};

} // namespace ZT

#endif
