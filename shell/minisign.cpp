// Minisign formats: a public key line decodes to "Ed" + 8-byte key id + 32-byte key; a signature
// line to a 2-byte algorithm + key id + 64-byte signature, followed by the trusted comment and its
// global signature (over the signature and the comment).
#include "shell/minisign.hpp"

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace tarrowind::shell {

namespace {

std::optional<std::string> fromBase64(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), " \t\r\n", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> result;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return result;
}

// A file's text, whether given as itself or as base64 of it.
std::string fileText(std::string_view given) {
  if (given.find("comment:") != std::string_view::npos) return std::string(given);
  if (auto decoded = fromBase64(given); decoded && decoded->find("comment:") != std::string::npos) {
    return *decoded;
  }
  return std::string(given);
}

struct PublicKey {
  std::array<unsigned char, 8> id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key;
};

std::optional<PublicKey> parsePublicKey(std::string_view given) {
  std::string key_line;
  for (const auto& line : lines(fileText(given))) {
    if (!line.empty() && !line.starts_with("untrusted comment:")) {
      key_line = line;
      break;
    }
  }
  auto raw = fromBase64(key_line);
  if (!raw || raw->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES || raw->substr(0, 2) != "Ed") {
    return std::nullopt;
  }
  PublicKey key;
  std::memcpy(key.id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, crypto_sign_PUBLICKEYBYTES);
  return key;
}

bool verified(std::string_view message, std::string_view signature, const PublicKey& key) {
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.key.data()) == 0;
}

}  // namespace

std::optional<std::string> verifyMinisign(std::string_view data, std::string_view signature,
                                          std::string_view public_key) {
  if (sodium_init() < 0) return "the signature library could not start";
  auto key = parsePublicKey(public_key);
  if (!key) return "the update public key is not a minisign public key";

  auto signature_lines = lines(fileText(signature));
  if (signature_lines.size() < 4 || !signature_lines[0].starts_with("untrusted comment:") ||
      !signature_lines[2].starts_with("trusted comment: ")) {
    return "the signature is not a minisign signature";
  }
  auto raw = fromBase64(signature_lines[1]);
  auto global = fromBase64(signature_lines[3]);
  if (!raw || raw->size() != 2 + 8 + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES) {
    return "the signature is not a minisign signature";
  }
  const std::string algorithm = raw->substr(0, 2);
  const std::string_view signature_bytes = std::string_view(*raw).substr(10);
  if (std::memcmp(raw->data() + 2, key->id.data(), 8) != 0) {
    return "the signature was made with another key";
  }

  bool data_ok = false;
  if (algorithm == "ED") {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest;
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                       0);
    data_ok =
        verified(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()),
                 signature_bytes, *key);
  } else if (algorithm == "Ed") {
    data_ok = verified(data, signature_bytes, *key);
  } else {
    return "the signature uses an unknown algorithm";
  }
  if (!data_ok) return "the signature does not match the file";

  if (!verified(std::string(signature_bytes) + trustedComment(signature), *global, *key)) {
    return "the signature's trusted comment does not match";
  }
  return std::nullopt;
}

std::string trustedComment(std::string_view signature) {
  constexpr std::string_view kPrefix = "trusted comment: ";
  for (const auto& line : lines(fileText(signature))) {
    if (line.starts_with(kPrefix)) return line.substr(kPrefix.size());
  }
  return {};
}

}  // namespace tarrowind::shell
