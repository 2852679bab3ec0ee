// The watcher walks the process's open sockets once a second; the HTTP library gives no hold on
// its connections' descriptors, and the walk costs microseconds for a few hundred sockets.
#include "server/slow_clients.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarrowind::server {
namespace {

constexpr auto kScanEvery = std::chrono::seconds(1);
constexpr auto kForgetAnswering = std::chrono::minutes(10);

// The socket's inode from /proc/self/fd/N ("socket:[12345]"), or nothing for any other file.
std::optional<ino_t> socketInode(int fd) {
  char link[64];
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = readlink(path.c_str(), link, sizeof link - 1);
  if (size <= 0) return std::nullopt;
  const std::string_view text(link, static_cast<std::size_t>(size));
  if (!text.starts_with("socket:[") || !text.ends_with(']')) return std::nullopt;
  ino_t inode = 0;
  const auto digits = text.substr(8, text.size() - 9);
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), inode);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return inode;
}

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) {
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  }
  if (address.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  }
  return -1;
}

// "address:port" as the HTTP library names a request's peer.
std::string peerName(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
              sizeof text);
  }
  return std::string(text) + ":" + std::to_string(portOf(address));
}

// The peer of a connection accepted on `port`, or nothing for any other descriptor.
std::optional<std::string> acceptedPeer(int fd, int port) {
  sockaddr_storage local{};
  socklen_t size = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) return std::nullopt;
  if (portOf(local) != port) return std::nullopt;
  sockaddr_storage remote{};
  size = sizeof remote;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &size) != 0) return std::nullopt;
  return peerName(remote);
}

// True when a whole header block waits unread in the socket: the client has sent its request and
// the connection only waits for a worker, which is no fault of the client's.
bool headersWaiting(int fd) {
  static thread_local std::string buffer(64 * 1024, '\0');
  const ssize_t got = recv(fd, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
  if (got <= 0) return false;
  return std::string_view(buffer.data(), static_cast<std::size_t>(got)).find("\r\n\r\n") !=
         std::string_view::npos;
}

}  // namespace

SlowClientGuard::SlowClientGuard(std::chrono::milliseconds header_deadline)
    : deadline_(header_deadline) {}

SlowClientGuard::~SlowClientGuard() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SlowClientGuard::watch(int port) {
  port_ = port;
  thread_ = std::thread([this] { loop(); });
}

void SlowClientGuard::requestStarted(const std::string& peer) {
  std::lock_guard lock(mutex_);
  PeerState& state = peers_[peer];
  state.answering = true;
  state.started_at = Clock::now();
}

void SlowClientGuard::requestFinished(const std::string& peer) {
  std::lock_guard lock(mutex_);
  peers_[peer] = {false, {}, Clock::now()};
}

void SlowClientGuard::loop() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kScanEvery, [this] { return stopping_; })) {
    lock.unlock();
    scan(Clock::now());
    lock.lock();
  }
}

void SlowClientGuard::scan(Clock::time_point now) {
  std::map<ino_t, Connection> open;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(dir)) {
      int fd = -1;
      const char* name = entry->d_name;
      const auto [ptr, ec] = std::from_chars(name, name + std::strlen(name), fd);
      if (ec != std::errc() || *ptr != '\0') continue;
      const auto inode = socketInode(fd);
      if (!inode) continue;
      if (const auto known = connections_.find(*inode); known != connections_.end()) {
        open.emplace(*inode, known->second);
      } else if (auto peer = acceptedPeer(fd, port_)) {
        open.emplace(*inode, Connection{fd, std::move(*peer), now});
      }
    }
    closedir(dir);
  }
  connections_ = std::move(open);

  std::set<std::string> live;
  std::lock_guard lock(mutex_);
  for (auto& [inode, connection] : connections_) {
    live.insert(connection.peer);
    const auto state = peers_.find(connection.peer);
    if (state != peers_.end()) {
      if (state->second.answering) continue;
      if (state->second.finished_at > connection.since)
        connection.since = state->second.finished_at;
    }
    if (now - connection.since < deadline_ || headersWaiting(connection.fd)) continue;
    // The descriptor may have been closed and reused since the walk: cut only the same socket.
    struct stat info {};
    if (fstat(connection.fd, &info) != 0 || info.st_ino != inode) continue;
    shutdown(connection.fd, SHUT_RDWR);
    connection.since = now;
  }
  std::erase_if(peers_, [&](const auto& entry) {
    // An answer the library never finished (a failed write) leaves its mark; it goes with time.
    const bool stale = now - entry.second.started_at > kForgetAnswering;
    return (!entry.second.answering || stale) && !live.contains(entry.first);
  });
}

}  // namespace tarrowind::server
