// A stand-in for every public source during load runs: answers each GET on 127.0.0.1 with the
// engine's built-in sample document for that address, so the live client's cache warms with
// well-formed answers and a run never depends on the internet. Prints its port, then serves
// until killed.
#include <httplib.h>

#include <iostream>

#include "conditions/sample_documents.hpp"
#include "core/settings.hpp"

int main() {
  using namespace tarrowind;
  const conditions::FixtureClient samples(core::settings());
  httplib::Server server;
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string address = "http://127.0.0.1" + req.target;
    if (const core::Json* sample = samples.sampleFor(address)) {
      res.set_content(sample->dump(), "application/json");
    } else {
      res.status = 404;
      res.set_content("{}", "application/json");
    }
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::cout << port << std::endl;
  server.listen_after_bind();
  return 0;
}
