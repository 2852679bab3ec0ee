// The whole snapshot assembly with every source giving the same fuzzed answer (one document can
// carry every source's members at once). No answer may fail the snapshot: a bad value costs its
// own field, so any exception here is a bug.
#include "answer_fuzz.hpp"
#include "conditions/json_client.hpp"
#include "conditions/snapshot.hpp"
#include "core/settings.hpp"

namespace {

namespace conditions = tarrowind::conditions;
using tarrowind::core::Json;

class SameAnswerClient : public conditions::JsonClient {
 public:
  explicit SameAnswerClient(const Json& answer) : answer_(answer) {}
  Json getJson(const std::string&) override { return answer_; }

 private:
  const Json& answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tarrowind::core::Settings settings =
      tarrowind::core::loadSettings([](std::string_view) { return std::nullopt; });
  const auto now = *tarrowind::core::parseIso("2026-06-27T17:10:00Z");  // the sample table's time
  // A synthetic place at the Sarasota town centre that also names a salinity site, so that all
  // eight sources are asked.
  const conditions::SnapshotPlace place{"fuzz",     "8726384", 27.336,    -82.53,
                                        "Sarasota", -4,        "02299950"};
  const Json answer = tarrowind::fuzz::answerDocument(data, size);
  SameAnswerClient client(answer);
  try {
    (void)conditions::assembleSnapshot({client, settings}, place, {.now = now});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    tarrowind::fuzz::require(false, "snapshot: an answer failed the assembly");
  }
  return 0;
}
