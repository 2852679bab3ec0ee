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

}  // namespace

int main() {
  const long before_kb = maxResidentKb();
  const auto start = std::chrono::steady_clock::now();
  const std::size_t records = tarrowind::catalogue::warmUpCatalogue();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("catalogue ready in %.1f ms (%zu records); peak resident memory grew by %.1f MB\n",
              ms, records, static_cast<double>(maxResidentKb() - before_kb) / 1024);
  return 0;
}
