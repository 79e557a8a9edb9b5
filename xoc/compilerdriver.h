#ifndef XOC_COMPILERDRIVER_H
#define XOC_COMPILERDRIVER_H

#include "xoc/chunkwriter.h"
#include "xoc/classparser.h"
#include "xoc/headerscanner.h"
#include "xoc/metacodegenerator.h"

#include <cstdio>
#include <string>

namespace xoc {

// One run of xocwin: arguments, scanning, parsing, naming the output,
// writing every marked class's chunks, reporting on `console`.
// An object serves one run only: the scanner keeps its results.
class CCompilerDriver {
public:
    explicit CCompilerDriver(std::FILE *console = stdout);

    // argv holds argc entries, argv[0] being the program name. Returns the
    // exit status, which is 0 on every path.
    int run(int argc, const char *const *argv);

    // Name pieces derived from the header path as typed; both '/' and '\'
    // separate directories.
    static std::string baseNameOf(const std::string &headerPath);
    static std::string outputNameOf(const std::string &headerPath);

    const CHeaderScanner &scanner() const { return m_scanner; }
    const std::string &outputPath() const { return m_outputPath; }

    // Printed after the compiling message when the scanner refused to cut
    // the class blocks; the run then ends like one without marked classes.
    static constexpr const char *kBlocksRefusedMessage =
        "class declarations nested too deeply or never closed: no class generated\n";

#ifdef _WIN32
    static constexpr char kOutputDirSeparator = '\\';
#else
    static constexpr char kOutputDirSeparator = '/';
#endif

private:
    void writeClass(CChunkWriter &out, const CClassDesc &desc);

    std::FILE *m_console;
    CHeaderScanner m_scanner;
    CClassDesc m_class; // the class being written
    CMetaCodeGenerator m_generator;
    std::string m_headerPath;
    std::string m_baseName;
    std::string m_outputPath;
    std::size_t m_classesWritten = 0;
};

// The whole program: a fresh driver reporting on standard output, whose
// memory is left for the process's end to release.
int runXocwin(int argc, const char *const *argv);

} // namespace xoc

#endif
