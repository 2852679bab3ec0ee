// libFuzzer harness for the live client's side of an answer: the JSON text itself, then each
// reader in kReaders (each source's parsers have their own harness, *_answer_fuzz.cpp). Input: the
// request address on the first line, the answer body after it. Expected failures are exceptions;
// a crash, hang or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conditions/live_client.hpp"
#include "conditions/sample_documents.hpp"
#include "core/json.hpp"
#include "core/settings.hpp"

namespace {

using tarrowind::core::Json;
namespace conditions = tarrowind::conditions;

const tarrowind::core::Settings& fuzzSettings() {
  static const tarrowind::core::Settings settings = [] {
    auto s = tarrowind::core::loadSettings([](std::string_view) { return std::nullopt; });
    s.service_base = "https://service.invalid";  // exercises the routed request addresses
    return s;
  }();
  return settings;
}

struct Reader {
  const char* name;
  std::function<void(const std::string& url, const Json& body)> read;
};

// One line per reader of the address or the whole answer.
const Reader kReaders[] = {
    {"unavailable flag",
     [](const std::string&, const Json& body) { (void)conditions::isUnavailableAnswer(body); }},
    {"sample lookup",
     [](const std::string& url, const Json&) {
       static const conditions::FixtureClient samples = conditions::fixtureClient(fuzzSettings());
       (void)samples.sampleFor(url);
     }},
    {"request address",
     [](const std::string& url, const Json&) {
       static conditions::LiveClient live(fuzzSettings());  // asks nothing: address rule only
       (void)live.requestAddress(url);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto line_end = input.find('\n');
  const std::string url(input.substr(0, line_end));
  const std::string_view body =
      line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);

  Json document;
  try {
    document = tarrowind::core::parseJson(body, "fuzz input");
  } catch (const std::runtime_error&) {
    document = Json();  // the readers still see the address with an empty answer
  }
  for (const auto& reader : kReaders) {
    try {
      reader.read(url, document);
    } catch (const std::exception&) {
      // A refused answer is the expected outcome for most inputs.
    }
  }
  return 0;
}
