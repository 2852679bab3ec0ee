// The private scheme's answers, free of any web view type.
#include "shell/scheme_request.hpp"

#include <exception>

#include "api/router.hpp"
#include "core/json.hpp"

namespace tarrowind::shell {

namespace {

SchemeResponse jsonError(int status, std::string_view text) {
  core::Json body = core::Json::object();
  body["error"] = text;
  return {status, std::string(api::kJsonContentType), body.dump()};
}

}  // namespace

bool isEngineRequest(std::string_view path) {
  return path == "/engine" || path.starts_with("/engine/");
}

SchemeResponse refusal(const SchemeRequest& request) {
  if (request.has_body && !request.body_marked) {
    return jsonError(400, "request bodies must be sent as plain bytes");
  }
  if (!isEngineRequest(request.path) && request.method != "GET" && request.method != "HEAD") {
    return jsonError(405, "method not allowed");
  }
  return {0, {}, {}};
}

SchemeResponse answerEngine(const SchemeRequest& request) {
  std::string target = request.path;
  if (!request.query.empty()) target += "?" + request.query;
  try {
    api::Response answer = api::handle(request.method, target, request.body);
    return {answer.status, answer.content_type, std::move(answer.body)};
  } catch (const std::exception& error) {
    return jsonError(500, error.what());
  }
}

SchemeResponse answerAsset(const assets::BundleTable& bundle, const SchemeRequest& request) {
  try {
    auto served = bundle.serve(request.path);
    // Only a build without its pages lacks even the Today page.
    if (!served) {
      return {404, "text/plain; charset=utf-8",
              "This build of Tarrowind has no pages: build web/ (npm run build), then rebuild."};
    }
    return {200, std::string(served->content_type), std::move(served->body)};
  } catch (const std::exception& error) {
    return {500, "text/plain; charset=utf-8", error.what()};
  }
}

}  // namespace tarrowind::shell
