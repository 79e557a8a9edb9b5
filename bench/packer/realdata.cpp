/*
 * Builds byte buffers in memory, one by joining source files, the other by decoding images through
 * SDL. Both first collect paths, sort them and then append to one growing buffer, so the order in
 * which the file system lists a directory does not change the bytes. A file that cannot be opened
 * or decoded adds nothing, and the rest still count.
 */
#include "bench/packer/realdata.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/basalt/sdl.h"

namespace ZT {

namespace fs = std::filesystem;

namespace {

bool appendFile(const fs::path &path, BenchBytes &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.insert(out.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Build trees, version control and the fuzz corpora (binary) are not the
// sources' text.
bool skippedDirectory(const fs::path &dir)
{
    const std::string name = dir.filename().string();
    // The build test matches a prefix, so "build-debug" is left out as well as "build".
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || name == "corpus" || name == "node_modules";
}

std::vector<fs::path> sourceFiles(const fs::path &root)
{
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(root, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) {
            // Cancels the descent that the next increment would make, so nothing below is visited.
            if (skippedDirectory(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        const fs::path extension = it->path().extension();
        if (it->is_regular_file(error) && (extension == ".cpp" || extension == ".h"))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

BenchBytes sourceText(const std::string &root, std::size_t size)
{
    BenchBytes once;
    for (const fs::path &file : sourceFiles(root))
        appendFile(file, once);
    appendFile(fs::path(root) / "README.md", once);
    // An empty buffer would leave the step below at zero and the loop would never end.
    if (once.empty())
        return once;
    BenchBytes text(size);
    // The last copy is cut to fit: 3 bytes repeated to 8 are copied as 3, 3 and 2.
    for (std::size_t at = 0; at < size; at += once.size())
        std::memcpy(text.data() + at, once.data(), std::min(once.size(), size - at));
    return text;
}

BenchBytes screenPixels(const std::string &root, int bytesPerPixel)
{
    std::vector<fs::path> screens;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(root) / "examples/hmi/golden", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".png")
            screens.push_back(it->path());
    }
    std::sort(screens.begin(), screens.end());
    const Uint32 format = bytesPerPixel == 4 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB565;
    BenchBytes pixels;
    for (const fs::path &screen : screens) {
        SDL_Surface *loaded = IMG_Load(screen.string().c_str());
        if (!loaded)
            continue;
        SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
        // Freed before the check, so a failed conversion does not leak it.
        SDL_FreeSurface(loaded);
        if (!converted)
            continue;
        const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * bytesPerPixel;
        const auto *row = static_cast<const unsigned char *>(converted->pixels);
        // Steps by pitch but copies rowBytes, as SDL may pad rows: 3 pixels of 2 bytes give 6
        // bytes even where pitch is 8.
        for (int y = 0; y < converted->h; ++y, row += converted->pitch)
            pixels.insert(pixels.end(), row, row + rowBytes);
        SDL_FreeSurface(converted);
    }
    return pixels;
}

} // namespace ZT
