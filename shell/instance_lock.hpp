// A lock file that keeps a second copy of the program off the same data folder when the platform's
// own single-instance channel is unavailable (for example with no session bus).
#pragma once

#include <filesystem>

namespace tarrowind::shell {

class InstanceLock {
 public:
  // Tries to take an exclusive lock on `file`, creating it and its folder when missing. The lock
  // ends with the object or the process; a crashed holder never leaves it stuck.
  explicit InstanceLock(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds it.
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace tarrowind::shell
