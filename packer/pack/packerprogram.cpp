#include "packer/pack/packerprogram.h"

#include "packer/format/packmethod.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/commandline.h"
#include "packer/pack/filecalls.h"
#include "packer/pack/filewrite.h"

#include <cstdint>
#include <cstdio>
#include <exception>

namespace ZT {

namespace {

const char kSearchOutput[] = "d:\\sample.jpg";
// Over POSIX the drive of kSearchOutput is an ordinary directory below the
// current one; on Windows making it fails harmlessly.
const char kSearchOutputDirectory[] = "d:";

bool packAction(const CCommandLine &commandLine, IPackConsole &console)
{
    const std::string directory = commandLine.value("-p", 0);
    const std::string pack = commandLine.value("-p", 1);
    CZTBinaryPackerSave saver(console);
    // Written beside the pack's path and put there only when whole: a write
    // that fails part-way (a full disk) leaves no cut-short pack under the
    // name an application loads, and whatever stood there stays.
    if (!saver.openReplacing(pack)) {
        console.errf("----create pack file failed : %s \n", pack.c_str());
        return false;
    }
    // A pack with files left out is still whole, and still put in place.
    const bool whole = saver.packDirectory(directory, Stored);
    const bool placed = saver.finish();
    saver.close();
    return whole && placed;
}

bool searchAction(const CCommandLine &commandLine, IPackConsole &console)
{
    const std::string pack = commandLine.value("-s", 0);
    const std::string name = commandLine.value("-s", 1);
    CZTBinarySearchPacker reader(console);
    const bool opened = reader.open(pack);
    if (!opened)
        console.errf("*****open pack failed :%s\n", pack.c_str());
    char *data = nullptr;
    std::uint32_t size = 0;
    const bool found = reader.read(name, &data, &size);

    bool written = false;
    makeDirectory(kSearchOutputDirectory);
    if (std::FILE *file = openShared(kSearchOutput, L"wb")) {
        written = !data || writeFileBytes(file, data, size);
        written = std::fclose(file) == 0 && written;
    }
    if (!written)
        console.errf("----create file failed : %s \n", kSearchOutput);
    reader.release(data);
    return opened && found && written;
}

bool unpackAction(const CCommandLine &commandLine, IPackConsole &console)
{
    const std::string pack = commandLine.value("-u", 0);
    bool madeFirst = false;
    const std::string prefix = unpackPrefix(pack, &madeFirst);
    if (madeFirst)
        makeDirectory(prefix.substr(0, prefix.size() - 1));
    CZTBinarySearchPacker reader(console);
    const bool opened = reader.open(pack);
    if (!opened)
        console.errf("*****open pack failed :%s\n", pack.c_str());
    reader.extractAll(prefix);
    return opened && reader.failedEntries() == 0;
}

} // namespace

void printUsage(const char *programName, IPackConsole &console)
{
    console.outf("Name: %s - Vem Resource File Packer\n", "VemPacker");
    console.outf("Version: %s\n", "1.0.0");
    console.outf("\nSyntax: %s  [OPTIONS] <Dir> <file> . . .\n", programName ? programName : "");
    console.outf("\t-p             Pack all files in dir to file.\n");
    console.outf("\t-s <name>      Search the file in packer from input filename.\n");
    console.outf("\t-h             exp: -p d:\\sample d:\\sample.pak.\n");
    console.outf("\t               exp: -s d:\\sample.pak \\exc\\sample.png.\n");
    console.outf("***************************************************\n");
}

// Drops the extension to name the output directory: "d:\a\sample.pak" gives "d:\a\sample\" and
// sets the flag. A dot before the file name does not count, so "d:\a.b\sample" gives an empty
// prefix, meaning the current directory.
std::string unpackPrefix(const std::string &packPath, bool *makeDirectory)
{
    if (makeDirectory)
        *makeDirectory = false;
    const std::size_t separator = packPath.find_last_of("\\/");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = packPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return std::string();
    const std::string base = packPath.substr(0, dot);
    // A name that is all extension (".pak") extracts beside the pack.
    if (dot == nameStart)
        return base;
    if (makeDirectory)
        *makeDirectory = true;
    return base + "\\";
}

int runVemPacker(int argc, const char *const *argv, IPackConsole &console)
{
    CCommandLine commandLine;
    if (commandLine.parse(argc, argv) < 1) {
        printUsage("TovaPacker.exe", console);
        return 1;
    }
    if (commandLine.hasOption("-h")) {
        printUsage(argv[0], console);
        return 1;
    }

    bool allDone = true;
    struct Action {
        const char *option;
        bool (*run)(const CCommandLine &, IPackConsole &);
    };
    const Action actions[] = {{"-p", packAction}, {"-s", searchAction}, {"-u", unpackAction}};
    for (const Action &action : actions) {
        if (!commandLine.hasOption(action.option))
            continue;
        try {
            if (!action.run(commandLine, console))
                allDone = false;
        } catch (const std::exception &) {
            console.err("\t  optional parameters error !\n");
            return -1;
        }
    }
    return allDone ? 0 : -1;
}

} // namespace ZT
