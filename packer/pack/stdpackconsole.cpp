#include "packer/pack/stdpackconsole.h"

namespace ZT {

CStdPackConsole::CStdPackConsole(std::FILE *outStream, std::FILE *errStream)
    : m_out(outStream), m_err(errStream)
{
}

void CStdPackConsole::out(const std::string &text)
{
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), m_out);
}

void CStdPackConsole::err(const std::string &text)
{
    std::fflush(m_out);
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), m_err);
}

IPackConsole &stdPackConsole()
{
    static CStdPackConsole console;
    return console;
}

} // namespace ZT
