// tarrowind-engine: reads the engine from the command line, one verb per subsystem.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "cli/commands.hpp"

namespace {

// Every failure ends the same way: one line on stderr and exit status 2.
int failWith(std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::cerr << "tarrowind-engine: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarrowind::cli;
  CLI::App app{"Tarrowind engine: the day's fishing conditions from the command line"};
  app.name("tarrowind-engine");
  app.require_subcommand(1);
  const Command commands[] = {
      addSkyCommand(app),      addTownsCommand(app), addTidesCommand(app),
      addCurrentsCommand(app), addRegsCommand(app),  addSpotsCommand(app),
      addReadCommand(app),     addApiCommand(app),   addSnapshotCommand(app)};

  try {
    app.parse(argc, argv);
    for (const Command& command : commands) {
      if (command.subcommand->parsed()) command.run(std::cout);
    }
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // --help
    return failWith(error.what());
  } catch (const std::exception& error) {
    // A bad argument (CommandError) or an engine failure, such as a record that failed its checks.
    return failWith(error.what());
  } catch (...) {
    return failWith("unknown failure");
  }
  return 0;
}
