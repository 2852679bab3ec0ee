// Bridge message checks and reply packing.
#include "shell/bridge.hpp"

#include "shell/identity.hpp"

namespace tarrowind::shell {

void Bridge::add(Command command) {
  auto name = command.name;
  commands_[name] = std::move(command);
}

std::variant<BridgeCall, std::string> Bridge::accept(std::string_view message) const {
  core::Json parsed = core::Json::parse(message, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return std::string("The bridge received a malformed call.");
  }
  // A frame inside a page (another site's, or a sandboxed one with no origin) is not the page.
  const auto origin = parsed.find("origin");
  if (origin == parsed.end() || !origin->is_string() || origin->get<std::string>() != kOrigin) {
    return std::string("Commands are accepted only from Tarrowind's own pages.");
  }
  if (!parsed.contains("cmd") || !parsed["cmd"].is_string()) {
    return std::string("The bridge received a malformed call.");
  }
  const std::string name = parsed["cmd"].get<std::string>();
  auto found = commands_.find(name);
  if (found == commands_.end()) return "Unknown command \"" + name + "\".";
  core::Json args = parsed.contains("args") ? parsed["args"] : core::Json::object();
  if (args.is_null()) args = core::Json::object();
  if (!args.is_object()) return "Command \"" + name + "\" takes an object of named arguments.";
  for (const auto& argument : found->second.text_arguments) {
    if (!args.contains(argument) || !args[argument].is_string()) {
      return "Command \"" + name + "\" needs the text argument \"" + argument + "\".";
    }
  }
  return BridgeCall{&found->second, std::move(args)};
}

std::string replyText(const CommandResult& result) {
  core::Json reply = core::Json::object();
  reply["ok"] = result.ok;
  if (result.ok) {
    reply["value"] = result.value;
  } else {
    reply["error"] = result.error;
  }
  // Invalid UTF-8 from a command's output must not make the reply itself fail.
  return reply.dump(-1, ' ', false, core::Json::error_handler_t::replace);
}

bool onPrivateOrigin(std::string_view address) {
  const std::string prefix = std::string(kOrigin) + "/";
  return address.starts_with(prefix) || address == kOrigin;
}

bool opensExternally(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://", "mailto:", "tel:"}) {
    if (address.size() > scheme.size() && address.starts_with(scheme)) return true;
  }
  return false;
}

}  // namespace tarrowind::shell
