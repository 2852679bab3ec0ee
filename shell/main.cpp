// The desktop program's entry: everything happens in the platform back end; a fatal start-up
// failure is reported here.
#include <exception>
#include <iostream>

#include "shell/identity.hpp"
#include "shell/platform/gtk/desktop_app.hpp"

int main(int argc, char** argv) {
  try {
    return tarrowind::shell::gtk::runDesktopApp(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << tarrowind::shell::kFatalErrorPrefix << error.what() << std::endl;
    return 1;
  }
}
