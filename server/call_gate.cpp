// Concurrency and daily caps.
#include "server/call_gate.hpp"

namespace tarrowind::server {

ConcurrencyGate::Ticket::~Ticket() {
  if (gate_ == nullptr) return;
  std::lock_guard lock(gate_->mutex_);
  --gate_->inside_;
}

ConcurrencyGate::Ticket ConcurrencyGate::tryEnter() {
  std::lock_guard lock(mutex_);
  if (inside_ >= most_) return Ticket(nullptr);
  ++inside_;
  return Ticket(this);
}

DailyBudget::DailyBudget(std::size_t per_day, Clock clock)
    : per_day_(per_day),
      clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {}

bool DailyBudget::spend() {
  const auto day = std::chrono::floor<std::chrono::days>(clock_()).time_since_epoch().count();
  std::lock_guard lock(mutex_);
  if (day != day_) {
    day_ = day;
    used_ = 0;
  }
  if (used_ >= per_day_) return false;
  ++used_;
  return true;
}

}  // namespace tarrowind::server
