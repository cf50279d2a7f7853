// The console reporter the benchmarks print their ratios with: it reports as usual and keeps
// the CPU time of each benchmark (the machine may be shared, so wall time says less).

#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One figure per benchmark: the median when repeated, else the single run.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedCPUTime();
    }

    // The CPU time of one iteration of the named benchmark, 0 when it did not run.
    double Time(const std::string& name) const {
        const auto at = m_times.find(name);
        return at == m_times.end() ? 0.0 : at->second;
    }

  private:
    std::map<std::string, double> m_times;
};
