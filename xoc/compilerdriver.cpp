#include "xoc/compilerdriver.h"

namespace xoc {

CCompilerDriver::CCompilerDriver(std::FILE *console) : m_console(console) {}

std::string CCompilerDriver::baseNameOf(const std::string &headerPath)
{
    // The later of the last '/' and the last '\'.
    const std::size_t separator = headerPath.find_last_of("/\\");
    const std::string fileName =
        separator == std::string::npos ? headerPath : headerPath.substr(separator + 1);
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string CCompilerDriver::outputNameOf(const std::string &headerPath)
{
    return baseNameOf(headerPath) + "_xoc.cpp";
}

void CCompilerDriver::writeClass(CChunkWriter &out, const CClassDesc &desc)
{
    // Each make... hands its chunk to the writer as it makes it.
    if (m_classesWritten == 0) {
        m_generator.makeFileHeader(m_baseName);
        m_generator.makeIncludeLine(m_headerPath);
    }
    m_generator.makeNamespaceLines(m_scanner.namespaces());
    out.write("ZT_USE_NAMESPACE");
    m_generator.makeMetaStrings(desc);
    m_generator.makeMetaData(desc);
    m_generator.makeMetaObject(desc);
    m_generator.makeGetMetaObject(desc);
    m_generator.makeGetObjectbyName(desc);
    m_generator.makeCallTransmit(desc);
    m_generator.makeSignals(desc);
    ++m_classesWritten;
}

int CCompilerDriver::run(int argc, const char *const *argv)
{
    if (argc < 3) {
        // argc may be 0 when the program is started with an empty argv.
        const char *program = argc > 0 && argv[0] != nullptr ? argv[0] : "";
        std::fprintf(m_console, "Usage:%s src-file-name outputPath\n", program);
        std::fflush(m_console);
        return 0;
    }

    m_headerPath = argv[1];
    if (!m_scanner.scanFile(m_headerPath)) {
        std::fprintf(m_console, "Can not open source file\"%s\"!", argv[1]);
        std::fflush(m_console);
        return 0;
    }
    std::fputs("xoc compiling...please wait!\n", m_console);
    if (m_scanner.blocksRefused())
        std::fputs(kBlocksRefusedMessage, m_console);

    m_baseName = baseNameOf(m_headerPath);
    const std::string outputName = outputNameOf(m_headerPath);
    m_outputPath.clear();
    if (argc == 3) {
        const std::string directory = argv[2];
        // An empty or single-blank directory leaves the path empty, which
        // cannot be opened.
        if (!directory.empty() && directory != " ")
            m_outputPath = directory + kOutputDirSeparator + outputName;
    } else {
        m_outputPath = outputName;
    }

    std::FILE *out = m_outputPath.empty() ? nullptr : std::fopen(m_outputPath.c_str(), "wb+");
    if (out == nullptr) {
        std::fputs("can't open the output file!!!", m_console);
        std::fflush(m_console);
        return 0;
    }

    {
        CChunkWriter writer(out, m_console);
        m_generator.setChunkSink(&writer);
        // Each block's description is made when its class is written, over
        // the one before: one description in the cache serves every class.
        CClassParser::forEachMarkedClass(m_scanner.blocks(), m_class,
                                         [&](const CClassDesc &desc) { writeClass(writer, desc); });
        m_generator.setChunkSink(nullptr);
        writer.finish();
    }
    if (std::fclose(out) != 0)
        std::fputs(CChunkWriter::kWriteErrorMessage, m_console);

    std::fprintf(m_console, "output path is: %s\n", m_outputPath.c_str());
    std::fputs("xoc compile completed!/n", m_console);
    std::fflush(m_console);
    return 0;
}

int runXocwin(int argc, const char *const *argv)
{
    // The process ends right after the run, and everything the driver
    // holds (the header, its tokens, blocks and descriptions) goes with it
    // at once instead of object by object. Held from here, it stays
    // reachable to the end, so leak checkers see no leak.
    static CCompilerDriver *driver = nullptr;
    delete driver; // a run before this one, if the program made one
    driver = new CCompilerDriver(stdout);
    return driver->run(argc, argv);
}

} // namespace xoc
