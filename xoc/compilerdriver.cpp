#include "xoc/compilerdriver.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace xoc {

namespace {

// Classes are parsed and generated on helper threads when a header has
// this many blocks per thread or more; below that starting them costs more
// than it saves.
constexpr std::size_t kBlocksPerThread = 128;
// Nor beyond this many: the output of so many classes outgrows what the
// helpers may hold, they wait for the file at every few batches, and the
// waits cost more than the threads save.
constexpr std::size_t kMostBlocksForThreads = std::size_t(1) << 14;
constexpr unsigned kMostThreads = 4;
// Batches a helper may fill before the file takes them: its part of a
// header's output up to a few megabytes goes ahead without waiting, and
// more waits, so that memory stays bounded whatever the output.
constexpr std::size_t kBatchesPerHelper = 16;

unsigned processorsToUse()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// The batches one helper made, in order, for the file's writer to take;
// their buffers come back to the helper once written.
class CBatchQueue : public IBatchHandoff {
public:
    struct Batch {
        char *bytes = nullptr;
        std::size_t size = 0;
        std::vector<std::size_t> chunkEnds;
    };

    CBatchQueue()
        : m_slab(static_cast<char *>(allocateLarge(kBatchesPerHelper * kSlotBytes)))
    {
        if (m_slab == nullptr)
            throw std::bad_alloc();
        for (std::size_t k = kBatchesPerHelper; k-- > 0;)
            m_free.push_back(m_slab + k * kSlotBytes);
    }
    CBatchQueue(const CBatchQueue &) = delete;
    CBatchQueue &operator=(const CBatchQueue &) = delete;
    ~CBatchQueue() override { releaseLarge(m_slab); }

    char *firstBuffer()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        char *buffer = m_free.back();
        m_free.pop_back();
        return buffer;
    }

    char *handOff(char *batch, std::size_t size, std::vector<std::size_t> &chunkEnds) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_full.push_back(Batch{batch, size, chunkEnds});
        m_changed.notify_all();
        // Once all are full, wait until half come back, not one: waking
        // for every batch would cost more than making it.
        if (m_free.empty())
            m_changed.wait(lock, [this] { return m_free.size() >= kBatchesPerHelper / 2; });
        char *buffer = m_free.back();
        m_free.pop_back();
        return buffer;
    }

    // The helper made its last batch (or failed).
    void close()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_closed = true;
        m_changed.notify_all();
    }

    // The next batch; false once the helper closed and all were taken.
    bool take(Batch &batch)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Likewise: once all are taken, wait for a few.
        if (m_full.empty())
            m_changed.wait(lock, [this] { return m_closed || m_full.size() >= kBatchesPerHelper / 4; });
        if (m_full.empty())
            return false;
        batch = std::move(m_full.front());
        m_full.pop_front();
        return true;
    }

    void giveBack(char *buffer)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_free.push_back(buffer);
        m_changed.notify_all();
    }

private:
    static constexpr std::size_t kSlotBytes = CChunkWriter::kBatchBytes + 64;

    char *m_slab;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<char *> m_free;
    std::deque<Batch> m_full;
    bool m_closed = false;
};

} // namespace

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

void CCompilerDriver::writeClass(CChunkWriter &out, CMetaCodeGenerator &generator, const CClassDesc &desc,
                                 bool first) const
{
    // Each make... hands its chunk to the writer as it makes it.
    if (first) {
        generator.makeFileHeader(m_baseName);
        generator.makeIncludeLine(m_headerPath);
    }
    generator.makeNamespaceLines(m_scanner.namespaces());
    out.write("ZT_USE_NAMESPACE");
    generator.makeMetaStrings(desc);
    generator.makeMetaData(desc);
    generator.makeMetaObject(desc);
    generator.makeGetMetaObject(desc);
    generator.makeGetObjectbyName(desc);
    generator.makeCallTransmit(desc);
    generator.makeSignals(desc);
}

void CCompilerDriver::writeBlocks(CChunkWriter &out, CMetaCodeGenerator &generator, CClassDesc &desc,
                                  std::size_t from, std::size_t to, std::size_t firstMarked) const
{
    const std::vector<CClassBlock> &blocks = m_scanner.blocks();
    // Each block's description is made when its class is written, over
    // the one before: the descriptions of unmarked classes are never read,
    // and one description serves every class.
    for (std::size_t j = from; j < to; ++j) {
        if (j == firstMarked || CClassParser::isMetaClass(blocks[j].tokens)) {
            CClassParser::parseClass(blocks[j], desc);
            writeClass(out, generator, desc, j == firstMarked);
        }
    }
}

void CCompilerDriver::writeAllBlocks(CChunkWriter &writer)
{
    const std::vector<CClassBlock> &blocks = m_scanner.blocks();
    std::size_t firstMarked = 0;
    while (firstMarked < blocks.size() && !CClassParser::isMetaClass(blocks[firstMarked].tokens))
        ++firstMarked;
    const std::size_t rest = blocks.size() - firstMarked;
    const unsigned threads =
        rest > kMostBlocksForThreads
            ? 1u
            : static_cast<unsigned>(std::min<std::size_t>({processorsToUse(), kMostThreads, rest / kBlocksPerThread}));
    m_generator.setChunkSink(&writer);
    if (threads <= 1) {
        writeBlocks(writer, m_generator, m_class, firstMarked, blocks.size(), firstMarked);
        m_generator.setChunkSink(nullptr);
        return;
    }

    // The marked blocks are cut into one run per thread of about as many
    // tokens each. This thread writes the first run straight to the file,
    // then the batches the helpers made of theirs, in order, so the file
    // and the messages come out as if one thread had made all.
    std::uint64_t tokens = 0;
    for (std::size_t j = firstMarked; j < blocks.size(); ++j)
        tokens += blocks[j].tokens.size();
    std::vector<std::size_t> bounds{firstMarked};
    std::uint64_t seen = 0;
    for (std::size_t j = firstMarked; j < blocks.size() && bounds.size() < threads; ++j) {
        seen += blocks[j].tokens.size();
        if (seen * threads >= tokens * bounds.size())
            bounds.push_back(j + 1);
    }
    bounds.push_back(blocks.size());

    const std::size_t helpers = bounds.size() - 2;
    std::vector<std::unique_ptr<CBatchQueue>> queues;
    std::vector<std::exception_ptr> failures(helpers);
    std::vector<std::thread> running;
    for (std::size_t h = 0; h < helpers; ++h)
        queues.push_back(std::make_unique<CBatchQueue>());
    for (std::size_t h = 0; h < helpers; ++h) {
        running.emplace_back([this, &queues, &failures, &bounds, h, firstMarked] {
            CBatchQueue &queue = *queues[h];
            try {
                CChunkWriter batches(&queue, queue.firstBuffer());
                CMetaCodeGenerator generator;
                CClassDesc desc;
                generator.setChunkSink(&batches);
                writeBlocks(batches, generator, desc, bounds[h + 1], bounds[h + 2], firstMarked);
                generator.setChunkSink(nullptr);
                batches.finish();
            } catch (...) {
                failures[h] = std::current_exception();
            }
            queue.close();
        });
    }

    std::exception_ptr failure;
    try {
        writeBlocks(writer, m_generator, m_class, bounds[0], bounds[1], firstMarked);
    } catch (...) {
        failure = std::current_exception();
    }
    m_generator.setChunkSink(nullptr);
    writer.finish();
    for (std::size_t h = 0; h < helpers; ++h) {
        CBatchQueue::Batch batch;
        while (queues[h]->take(batch)) {
            if (failure == nullptr)
                writer.writeBatch(batch.bytes, batch.size, batch.chunkEnds);
            queues[h]->giveBack(batch.bytes);
        }
        if (failure == nullptr)
            failure = failures[h];
    }
    for (std::thread &thread : running)
        thread.join();
    if (failure != nullptr)
        std::rethrow_exception(failure);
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
    if (!m_scanner.loadFile(m_headerPath)) {
        std::fprintf(m_console, "Can not open source file\"%s\"!", argv[1]);
        std::fflush(m_console);
        return 0;
    }
    m_scanner.stripComments();
    m_scanner.splitClasses();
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
        writeAllBlocks(writer);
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
