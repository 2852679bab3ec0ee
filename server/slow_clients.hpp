// Cuts connections that hold a worker without sending a request. The HTTP library's read time-out
// applies to each read, so a client sending one header line every few seconds (or idling after
// an answer and then doing so) would keep its worker for as long as it liked; here every
// connection must complete its request headers within a deadline of its opening or of its last
// answer. Requests being answered are never cut.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tarrowind::server {

class SlowClientGuard {
 public:
  explicit SlowClientGuard(std::chrono::milliseconds header_deadline);
  ~SlowClientGuard();
  SlowClientGuard(const SlowClientGuard&) = delete;
  SlowClientGuard& operator=(const SlowClientGuard&) = delete;

  // Starts watching the connections accepted on `port`.
  void watch(int port);
  // The headers of a request from `peer` ("address:port") are in: it is being answered.
  void requestStarted(const std::string& peer);
  // Its answer is written: the connection's next request has a fresh deadline.
  void requestFinished(const std::string& peer);

 private:
  using Clock = std::chrono::steady_clock;
  struct Connection {
    int fd = -1;
    std::string peer;
    Clock::time_point since;  // opened, or last answered
  };
  struct PeerState {
    bool answering = false;
    Clock::time_point started_at;   // of the request being answered
    Clock::time_point finished_at;  // of the last answer
  };

  void loop();
  void scan(Clock::time_point now);

  const std::chrono::milliseconds deadline_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, PeerState> peers_;   // guarded by mutex_
  std::map<ino_t, Connection> connections_;  // the watcher's own
  std::thread thread_;
};

}  // namespace tarrowind::server
