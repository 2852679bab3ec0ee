// A console reporter that also prints one summary line of every benchmark's time per call.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tarrowind::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<std::string> entries_;
};

}  // namespace tarrowind::bench
