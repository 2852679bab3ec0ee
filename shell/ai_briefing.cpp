// The Claude Code child process over fork/exec and two pipes.
#include "shell/ai_briefing.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace tarrowind::shell {

namespace {

constexpr std::string_view kNotAvailable =
    "Claude Code is not available. Sign in to Claude Code to use the AI briefing on your "
    "subscription.";
constexpr std::string_view kSendFailed = "Could not send the prompt to Claude:";
constexpr std::string_view kNoReturn = "Claude Code did not return:";
constexpr std::string_view kCallFailed =
    "The Claude subscription call failed. Make sure you are signed in to Claude Code.";
constexpr std::string_view kEmpty = "Claude returned an empty response.";

std::string withCause(std::string_view text, int error) {
  return std::string(text) + " " + std::strerror(error);
}

// A child that stops reading must give a write error, not a signal that ends the program.
void ignoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

bool writeAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool readAll(int fd, std::string& out, int& error) {
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool waitFor(pid_t child, int& status, int& error) {
  while (::waitpid(child, &status, 0) < 0) {
    if (errno == EINTR) continue;
    error = errno;
    return false;
  }
  return true;
}

// The UTF-8 sequence at `at`: its length and whether it is complete and valid. An invalid one
// spans its lead byte and the continuation bytes that fit it, so each broken sequence becomes one
// replacement character.
struct Sequence {
  std::size_t length;
  bool valid;
};

Sequence sequenceAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t taken = 1;
  while (taken < length && at + taken < bytes.size()) {
    const unsigned char next = byte(at + taken);
    const unsigned char min = taken == 1 ? low : 0x80;
    const unsigned char max = taken == 1 ? high : 0xBF;
    if (next < min || next > max) break;
    ++taken;
  }
  return {taken, taken == length};
}

}  // namespace

std::string decodeAnswer(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Sequence sequence = sequenceAt(bytes, at);
    if (sequence.valid) {
      text.append(bytes.substr(at, sequence.length));
    } else {
      text.append("\xEF\xBF\xBD");
    }
    at += sequence.length;
  }
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

CommandResult runAiBriefing(std::string_view prompt, std::string_view interpreter,
                            std::string_view command) {
  ignoreBrokenPipes();
  int to_child[2];
  int from_child[2];
  if (::pipe2(to_child, O_CLOEXEC) != 0) return CommandResult::failure(std::string(kNotAvailable));
  if (::pipe2(from_child, O_CLOEXEC) != 0) {
    ::close(to_child[0]);
    ::close(to_child[1]);
    return CommandResult::failure(std::string(kNotAvailable));
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string interpreter_path(interpreter);
  const std::string command_line(command);
  char* argv[] = {const_cast<char*>(interpreter_path.c_str()), const_cast<char*>("-c"),
                  const_cast<char*>(command_line.c_str()), nullptr};
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, interpreter_path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(to_child[0]);
  ::close(from_child[1]);
  if (spawned != 0) {
    ::close(to_child[1]);
    ::close(from_child[0]);
    return CommandResult::failure(std::string(kNotAvailable));
  }

  int error = 0;
  int status = 0;
  if (!writeAll(to_child[1], prompt, error)) {
    ::close(to_child[1]);
    ::close(from_child[0]);
    // A child that closed its input before taking the prompt has usually already failed (the
    // interpreter found no `claude`): say that, rather than blame the pipe.
    if (error == EPIPE) {
      int wait_error = 0;
      if (waitFor(child, status, wait_error) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        return CommandResult::failure(std::string(kCallFailed));
      }
      return CommandResult::failure(withCause(kSendFailed, error));
    }
    // Reap the child in the background so it leaves no zombie; the answer does not wait for it.
    std::thread([child] {
      int ignored = 0;
      ::waitpid(child, &ignored, 0);
    }).detach();
    return CommandResult::failure(withCause(kSendFailed, error));
  }
  ::close(to_child[1]);

  std::string output;
  const bool read_ok = readAll(from_child[0], output, error);
  ::close(from_child[0]);
  int wait_error = 0;
  const bool waited = waitFor(child, status, wait_error);
  if (!read_ok) return CommandResult::failure(withCause(kNoReturn, error));
  if (!waited) return CommandResult::failure(withCause(kNoReturn, wait_error));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return CommandResult::failure(std::string(kCallFailed));
  }
  std::string answer = decodeAnswer(output);
  if (answer.empty()) return CommandResult::failure(std::string(kEmpty));
  return CommandResult::success(answer);
}

}  // namespace tarrowind::shell
