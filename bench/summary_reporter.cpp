// Collects "name time-per-call" pairs as the runs arrive and prints them on one line at the end.
#include "summary_reporter.hpp"

#include <cstdio>
#include <iostream>

namespace tarrowind::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const double ns = run.GetAdjustedCPUTime() *
                      benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                      benchmark::GetTimeUnitMultiplier(run.time_unit);
    char entry[160];
    if (ns >= 1000) {
      std::snprintf(entry, sizeof entry, "%s %.1f us", run.benchmark_name().c_str(), ns / 1000);
    } else {
      std::snprintf(entry, sizeof entry, "%s %.0f ns", run.benchmark_name().c_str(), ns);
    }
    entries_.emplace_back(entry);
  }
}

void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::string line = "summary (CPU time per call):";
  for (std::size_t i = 0; i < entries_.size(); ++i) line += (i ? "; " : " ") + entries_[i];
  std::cout << line << std::endl;
}

}  // namespace tarrowind::bench
