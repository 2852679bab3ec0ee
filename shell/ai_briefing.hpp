// The `ai_briefing` command: hands a prompt to the Claude Code tool through the system's command
// interpreter and answers its trimmed output, or one of the command's error texts.
#pragma once

#include <string>
#include <string_view>

#include "shell/bridge.hpp"

namespace tarrowind::shell {

// The interpreter and its command line; the interpreter finds `claude` on the search path.
inline constexpr std::string_view kShellPath = "/bin/sh";
inline constexpr std::string_view kClaudeCommand = "claude -p";

// Runs `interpreter -c command` once with `prompt` on its standard input. Blocks until the child
// exits; call it off the main thread.
CommandResult runAiBriefing(std::string_view prompt, std::string_view interpreter = kShellPath,
                            std::string_view command = kClaudeCommand);

// UTF-8 decoding with U+FFFD for every invalid sequence, then white space trimmed from both ends.
std::string decodeAnswer(std::string_view bytes);

}  // namespace tarrowind::shell
