// How long the whole built-in catalogue takes to be ready in a fresh process, and the memory it
// holds: every collection is loaded (parsed and validated) once, as programs do at start-up.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "catalogue/warm_up.hpp"

namespace {

long maxResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Processor time of every thread of the process: unlike the elapsed time, it hardly moves when
// other work shares the machine.
double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main() {
  const long before_kb = maxResidentKb();
  const double before_cpu_ms = cpuMs();
  const auto start = std::chrono::steady_clock::now();
  const std::size_t records = tarrowind::catalogue::warmUpCatalogue();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double cpu_ms = cpuMs() - before_cpu_ms;
  std::printf(
      "catalogue ready in %.1f ms (%zu records, %.1f ms of processor time); peak resident memory "
      "grew by %.1f MB\n",
      ms, records, cpu_ms, static_cast<double>(maxResidentKb() - before_kb) / 1024);
  return 0;
}
