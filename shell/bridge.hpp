// The host bridge's command side: which commands exist, which text arguments each needs, and the
// checks a page's call passes before any command runs. The platform back end carries the messages
// and decides on which thread a command runs; the rules live here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::shell {

// A command's answer: a JSON value, or an error text meant for the user.
struct CommandResult {
  bool ok = true;
  core::Json value;
  std::string error;

  static CommandResult success(core::Json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandResult failure(std::string error) { return {false, nullptr, std::move(error)}; }
};

struct Command {
  std::string name;
  std::vector<std::string> text_arguments;  // each must be present and a JSON string
  bool on_worker = false;  // runs off the main thread: it may block (child process, network)
  std::function<CommandResult(const core::Json& args)> run;
};

// A checked call, ready to run.
struct BridgeCall {
  const Command* command;
  core::Json args;
};

class Bridge {
 public:
  void add(Command command);
  // Parses a call as the bridge's relay posts it ({"origin": the calling frame's origin, "cmd":
  // name, "args": {...}}, as JSON text) and checks it: only a frame whose origin is the program's
  // own may call, the command must exist, and its text arguments must be there. An error text
  // when any check fails.
  std::variant<BridgeCall, std::string> accept(std::string_view message) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// The reply text the page's bridge script unpacks: {"ok":true,"value":...} or
// {"ok":false,"error":"..."}.
std::string replyText(const CommandResult& result);

// True for an address on the program's private origin ("tarrowind://app/...").
bool onPrivateOrigin(std::string_view address);

// True for an address a "_blank" link may hand to the system's default handler.
bool opensExternally(std::string_view address);

}  // namespace tarrowind::shell
