/*
 * Prepares one working directory per process for loader runs, and counts literals in text. The
 * first call copies images into a temporary tree, packs that tree twice, enters the directory,
 * then sets the screen mode and the clock. Each call, the first included, ends by removing
 * everything but res.
 */
#include "fuzz/loaderfuzz.h"

#include "packer/format/packmethod.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/silentpackconsole.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/timesource.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace zt_fuzz {

namespace {

namespace fs = std::filesystem;

// Time passes only when slept.
class CInstantClock : public ZT::ITimeSource {
public:
    ZT::zt_uint64 nowMilliseconds() override { return m_now; }
    void sleepMilliseconds(ZT::zt_uint32 milliseconds) override { m_now += milliseconds; }

private:
    // Atomic, so that a sleep on one thread and a reading on another do not race.
    std::atomic<ZT::zt_uint64> m_now{0};
};

void packImages(const fs::path &tree, const std::string &packPath)
{
    ZT::CSilentPackConsole console;
    ZT::CZTBinaryPackerSave saver(console);
    check(saver.open(packPath), "a packet can be made");
    check(saver.packDirectory(tree.string(), ZT::Stored), "the example's images pack");
}

} // namespace

const ScratchDir &enterLoaderDir()
{
    static ScratchDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        const fs::path images = fs::path(ZT_FUZZ_EXAMPLE_DIR) / "images";
        const fs::path tree = fs::path(dir / "tree");
        fs::create_directories(tree / "icons");
        fs::create_directories(dir / "res");
        // Numbered entries for the compact text, named ones for XML.
        fs::copy_file(images / "flash/0.png", tree / "0.png");
        fs::copy_file(images / "flash/1.png", tree / "1.png");
        fs::copy_file(images / "icons/home.png", tree / "icons/home.png");
        fs::copy_file(images / "icons/10.png", tree / "icons/10.png");
        packImages(tree, dir / "res/img.pak");
        packImages(tree, dir / "res/flash.pak");
        fs::remove_all(tree);
        // The example's images are copied before this, so a relative ZT_FUZZ_EXAMPLE_DIR still
        // resolves against the starting directory.
        check(::chdir(dir.path().c_str()) == 0, "the working directory can be entered");
        ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN);
        // Static, so the address handed over stays valid after this call returns.
        static CInstantClock clock;
        ZT::zt_setTimeSource(&clock);
    }
    std::error_code error;
    for (fs::directory_iterator it(dir.path(), error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() != "res")
            fs::remove_all(it->path(), error);
    }
    return dir;
}

std::size_t occurrences(const std::string &text, const char *literal)
{
    const std::size_t n = std::strlen(literal);
    std::size_t count = 0;
    // Stepping by the literal's length counts matches without overlap: "aa" occurs once in "aaa".
    // The literal must not be empty, or the search would never advance.
    for (std::size_t at = text.find(literal); at != std::string::npos; at = text.find(literal, at + n))
        ++count;
    return count;
}

} // namespace zt_fuzz
