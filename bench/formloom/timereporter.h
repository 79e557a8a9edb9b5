#ifndef FORMLOOM_BENCH_TIMEREPORTER_H
#define FORMLOOM_BENCH_TIMEREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace flbench {

// Hands every report on to the reporter the flags choose, remembering each
// benchmark's time per iteration (the median when there are repetitions)
// for the lines a program prints after the table.
class TimeReporter : public benchmark::BenchmarkReporter
{
public:
    struct Time {
        double real = 0;
        double cpu = 0;
        bool fromMedian = false;
    };

    TimeReporter();

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    // The time of the benchmark registered as name; false when it did not
    // run, failed or took no time.
    bool timeOf(const std::string &name, Time &time) const;

private:
    // Owned by the library.
    benchmark::BenchmarkReporter *m_display;
    std::map<std::string, Time> m_times;
};

// Whether the table goes out in another format than the console's, which
// a line of ours would spoil: ours then go to the error stream.
bool machineFormat(int argc, char **argv);

} // namespace flbench

#endif
