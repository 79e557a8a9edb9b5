#include "tests/support/zttest/fileutil.h"

#include <fstream>
#include <stdexcept>

namespace zttest {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // In blocks: a character at a time makes tests of large outputs slow.
    char block[1 << 16];
    try {
        while (in.read(block, sizeof block) || in.gcount() > 0)
            bytes.append(block, static_cast<std::size_t>(in.gcount()));
    } catch (const std::ios_base::failure &) {
        return std::string(); // the stream library throws on a read error, such as a directory
    }
    return bytes;
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace zttest
