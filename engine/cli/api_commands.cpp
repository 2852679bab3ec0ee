// `read NAME [--town SLUG] [--species REF] [--at ISO] [--param k=v ...]` and `api PATH?QUERY`:
// engine requests answered through the same router as the desktop shell and the web service, so
// the command line shows exactly what the pages are given.
#include <memory>
#include <string>
#include <vector>

#include "api/router.hpp"
#include "cli/commands.hpp"

namespace tarrowind::cli {
namespace {

struct ReadOptions {
  std::string name;
  std::string town;
  std::string species;
  std::string at;
  std::vector<std::string> params;
};

// Prints a 2xx body; anything else becomes the command's one-line error (exit status 2). The
// router's answers never repeat the request, so a 404 names what was asked here.
void printResponse(std::ostream& out, const api::Response& response, std::string_view asked) {
  if (response.status >= 200 && response.status < 300) {
    out << response.body << "\n";
    return;
  }
  const auto json = core::Json::parse(response.body, nullptr, false);
  const bool has_text = json.is_object() && json.contains("error") && json["error"].is_string();
  throw CommandError(std::to_string(response.status) + " " +
                     (has_text ? json["error"].get<std::string>() : response.body) +
                     (response.status == 404 ? ": " + std::string(asked) : ""));
}

api::Request readRequest(const ReadOptions& options) {
  api::Request request{"GET", "/engine/read/" + options.name, {}, {}};
  for (const auto& param : options.params) {
    const auto eq = param.find('=');
    if (eq == std::string::npos || eq == 0) {
      throw CommandError("--param takes key=value, not \"" + param + "\"");
    }
    request.query[param.substr(0, eq)] = param.substr(eq + 1);
  }
  if (!options.town.empty()) request.query["town"] = options.town;
  if (!options.species.empty()) request.query["species"] = options.species;
  if (!options.at.empty()) request.query["at"] = options.at;
  return request;
}

}  // namespace

Command addReadCommand(CLI::App& app) {
  auto options = std::make_shared<ReadOptions>();
  CLI::App* read = app.add_subcommand("read", "One screen's read as the pages get it (JSON)");
  read->add_option("name", options->name, "The read, such as dashboard")->required();
  read->add_option("--town", options->town, "Town slug (default sarasota)");
  read->add_option("--species", options->species, "Species ref");
  read->add_option("--at", options->at, "ISO instant to read at (default now)");
  read->add_option("--param", options->params, "Any other parameter as key=value (repeatable)");
  return {read, [options](std::ostream& out) {
            const api::Request request = readRequest(*options);
            printResponse(out, api::handle(request), request.path);
          }};
}

Command addApiCommand(CLI::App& app) {
  auto target = std::make_shared<std::string>();
  CLI::App* api = app.add_subcommand("api",
                                     "Any GET route of the engine, such as "
                                     "/engine/catalogue/towns?q=naples (JSON)");
  api->add_option("target", *target, "Path with its query")->required();
  return {api, [target](std::ostream& out) {
            printResponse(out, api::handle("GET", *target), *target);
          }};
}

}  // namespace tarrowind::cli
