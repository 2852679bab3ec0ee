// Limits on routes that wait on a third party (the AI service, chart tiles, the data sources):
// a cap on how many run at once, so slow upstreams cannot occupy every worker while the engine's
// reads wait, and a count per day for calls that spend the service's own AI key.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

namespace tarrowind::server {

class ConcurrencyGate {
 public:
  // A place inside the gate, given back when the ticket goes.
  class Ticket {
   public:
    explicit Ticket(ConcurrencyGate* gate) : gate_(gate) {}
    Ticket(Ticket&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;
    ~Ticket();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    ConcurrencyGate* gate_;
  };

  explicit ConcurrencyGate(std::size_t most) : most_(most) {}

  // A ticket when fewer than `most` are inside; an empty one (false) otherwise. Never waits.
  Ticket tryEnter();

 private:
  std::mutex mutex_;
  const std::size_t most_;
  std::size_t inside_ = 0;
};

class DailyBudget {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // `per_day` uses per UTC calendar day; 0 allows none.
  explicit DailyBudget(std::size_t per_day, Clock clock = nullptr);

  // True when one more use fits today (and counts it).
  bool spend();

 private:
  std::mutex mutex_;
  const std::size_t per_day_;
  const Clock clock_;
  long long day_ = -1;
  std::size_t used_ = 0;
};

}  // namespace tarrowind::server
