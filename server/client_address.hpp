// Which address a request comes from, for the per-client limits. Headers are any client's to
// write, so X-Forwarded-For counts only when the peer is a reverse proxy the operator trusts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::server {

// The peer's address, unless the peer is one of `trusted_proxies`: then the right-most address of
// `forwarded_for` that is not itself a trusted proxy (each proxy appends the address it saw, so
// entries left of it are the client's to invent). The peer when the header names no such address.
std::string clientAddress(const std::string& peer, std::string_view forwarded_for,
                          const std::vector<std::string>& trusted_proxies);

}  // namespace tarrowind::server
