// Finds the listening socket among the process's descriptors by its port.
#include "server/listen_backlog.hpp"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstring>

namespace tarrowind::server {
namespace {

bool listensOn(int fd, int port) {
  int listening = 0;
  socklen_t size = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) {
    return false;
  }
  sockaddr_storage local{};
  size = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) return false;
  if (local.ss_family == AF_INET) {
    return ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port) == port;
  }
  if (local.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port) == port;
  }
  return false;
}

}  // namespace

bool widenListenBacklog(int port, int backlog) {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return false;
  bool widened = false;
  while (const dirent* entry = readdir(dir)) {
    int fd = -1;
    const char* name = entry->d_name;
    const auto [ptr, ec] = std::from_chars(name, name + std::strlen(name), fd);
    if (ec != std::errc() || *ptr != '\0') continue;
    if (listensOn(fd, port) && listen(fd, backlog) == 0) widened = true;
  }
  closedir(dir);
  return widened;
}

}  // namespace tarrowind::server
