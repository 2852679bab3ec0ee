// The listen backlog the HTTP library leaves at 5 (a compile-time constant of the packaged
// library), widened after binding so a burst of connections waits in the kernel's queue instead
// of being refused.
#pragma once

namespace tarrowind::server {

inline constexpr int kListenBacklog = 1024;

// Calls listen() again with `backlog` on this process's listening socket bound to `port`, which
// Linux takes as a new queue length. Returns false when no such socket is found.
bool widenListenBacklog(int port, int backlog = kListenBacklog);

}  // namespace tarrowind::server
