// The JSON client: one GET through the shared transport, a status check and the parse.
#include "conditions/http_client.hpp"

#include <string>

#include "conditions/http_transfer.hpp"

namespace tarrowind::conditions {
namespace {

class CurlJsonClient final : public JsonClient {
 public:
  explicit CurlJsonClient(long timeout_ms) : timeout_ms_(timeout_ms) {}

  core::Json getJson(const std::string& url) override {
    const HttpReply reply = httpTransfer({
        .url = url,
        .headers = {{"Accept", "application/json, application/geo+json"}},
        .timeout_ms = timeout_ms_,
        .max_bytes = kMaxAnswerBytes,
    });
    if (reply.status < 200 || reply.status > 299) throw HttpError(reply.status, url);
    return core::parseJson(reply.body, "JSON answer from " + url);
  }

 private:
  long timeout_ms_;
};

}  // namespace

std::unique_ptr<JsonClient> makeJsonClient(long timeoutMs) {
  return std::make_unique<CurlJsonClient>(timeoutMs);
}

}  // namespace tarrowind::conditions
