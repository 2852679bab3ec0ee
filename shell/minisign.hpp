// Minisign signature checks over libsodium (Ed25519): the signature an update's file must carry
// from the release key before anything is installed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::shell {

// Verifies `data` against a minisign signature file's text with a public key. `public_key` is the
// base64 of the two-line public-key file (the form the setting holds), the file's text itself, or
// its key line alone. `signature` is the base64 of the signature file or the file's text. Both the
// prehashed ("ED") and the legacy ("Ed") algorithm are accepted, and the trusted comment must carry
// a valid global signature. Nothing on success, else why it failed.
std::optional<std::string> verifyMinisign(std::string_view data, std::string_view signature,
                                          std::string_view public_key);

// The trusted comment of a minisign signature (either form above); empty when it has none. It is
// signed only once verifyMinisign has accepted the signature.
std::string trustedComment(std::string_view signature);

}  // namespace tarrowind::shell
