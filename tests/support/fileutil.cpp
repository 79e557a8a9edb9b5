#include "tests/support/zttest/fileutil.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zttest {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    try {
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure &) {
        return std::string(); // the stream library throws on a read error, such as a directory
    }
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
