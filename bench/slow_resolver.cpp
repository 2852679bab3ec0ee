// A stand-in for a resolver that never answers, for the unreachable-by-name benchmark: loaded
// with LD_PRELOAD, it makes every look-up of a name ending in ".invalid" wait five seconds (the
// system resolver's usual time-out) and then fail, and passes every other look-up on. Nothing
// leaves the machine: ".invalid" names are never sent anywhere.
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <string_view>

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
  if (node != nullptr && std::string_view(node).ends_with(".invalid")) {
    sleep(5);
    return EAI_AGAIN;
  }
  typedef int (*Real)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real(node, service, hints, res);
}
