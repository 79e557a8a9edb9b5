/*
 * Forwards reports to the display reporter and keeps one time per benchmark name, which timeOf
 * looks up after the run. The constructor creates the display reporter at once, so the benchmark
 * flags must have been parsed before then.
 */
#include "bench/formloom/timereporter.h"

#include <cstring>

namespace flbench {

TimeReporter::TimeReporter() : m_display(benchmark::CreateDefaultDisplayReporter()) {}

bool TimeReporter::ReportContext(const Context &context)
{
    return m_display->ReportContext(context);
}

void TimeReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type != Run::RT_Iteration && !median)
            continue;
        Time &time = m_times[run.run_name.function_name];
        // Single runs overwrite one another until a median comes, which later single runs cannot
        // replace. Other aggregates, such as the mean, were skipped above.
        if (time.fromMedian && !median)
            continue;
        time.real = run.GetAdjustedRealTime();
        time.cpu = run.GetAdjustedCPUTime();
        time.fromMedian = median;
    }
    m_display->ReportRuns(runs);
}

void TimeReporter::Finalize()
{
    m_display->Finalize();
}

bool TimeReporter::timeOf(const std::string &name, Time &time) const
{
    // Zero times count as missing, so a caller may divide by either value; on false, time is left
    // as it was.
    const auto found = m_times.find(name);
    if (found == m_times.end() || found->second.real <= 0 || found->second.cpu <= 0)
        return false;
    time = found->second;
    return true;
}

bool machineFormat(int argc, char **argv)
{
    const char *const flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0 &&
            std::strcmp(argv[i] + std::strlen(flag), "console") != 0)
            return true;
    }
    return false;
}

} // namespace flbench
