// tarrowind-server: the program's web service. Reads its options and runs the HTTP server.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "catalogue/warm_up.hpp"
#include "core/settings.hpp"
#include "server/http_server.hpp"
#include "server/server_options.hpp"

namespace {

tarrowind::server::HttpServer* running = nullptr;

void stopOnSignal(int) {
  if (running != nullptr) running->stop();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarrowind;
  try {
    server::ServerOptions options =
        server::optionsFromEnvironment(core::settings(), server::processEnvironment());
    std::string bundle = options.bundle.string();
    CLI::App app{"Tarrowind web service"};
    app.add_option("--port", options.port, "port to listen on")->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bind, "address to listen on");
    app.add_option("--db", options.db, "sqlite:PATH or postgresql://...");
    app.add_option("--bundle", bundle, "page bundle: a folder or a packed bundle file");
    app.add_option("--threads", options.threads, "worker threads (0 = sized to the machine)");
    CLI11_PARSE(app, argc, argv);
    options.bundle = bundle;

    catalogue::warmUpCatalogue();  // before the first request, not during it
    server::HttpServer http(std::move(options));
    const int port = http.bind();
    running = &http;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    std::cout << "tarrowind-server listening on port " << port << std::endl;
    http.run();
    running = nullptr;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tarrowind-server: " << error.what() << '\n';
    return 1;
  }
}
