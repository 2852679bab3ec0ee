// The sync store against both back ends: the merge rule, tombstones, convergence and concurrent
// exchanges for one code.
#include "server/store/sync_store.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "server/sync_route.hpp"
#include "server_fixture.hpp"

namespace tarrowind::server {
namespace {

using core::Json;
using testing::Backend;

// The service's clock in these tests: every synthetic record is dated before it.
const core::Instant kNow = *core::parseIso("2026-07-01T00:00:00.000Z");

// A synthetic catch; `updated` "" leaves updated_at out.
Json fish(const std::string& id, const std::string& logged, const std::string& updated = "",
          const std::string& species = "snook") {
  Json record = {{"id", id}, {"species", species}, {"logged_at", logged}};
  if (!updated.empty()) record["updated_at"] = updated;
  return record;
}

SyncBatch batchOf(const Json& catches, const Json& trips = Json::array()) {
  auto batch = syncBatchOf(Json{{"catches", catches}, {"trips", trips}}.dump(), kNow);
  EXPECT_TRUE(batch.has_value());
  return batch.value_or(SyncBatch{});
}

Json parsedUnion(const SyncUnion& answer) { return Json::parse(unionJson(answer)); }

class SyncStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    const std::string db = testing::databaseFor(GetParam(), dir_);
    SKIP_WITHOUT_DATABASE(db);
    store_ = openSyncStore(db);
  }

  testing::TempDir dir_;
  std::unique_ptr<SyncStore> store_;
};

TEST_P(SyncStoreTest, NewestChangeWinsAndTiesKeepTheStoredCopy) {
  const std::string code = testing::freshCode();
  store_->exchange(code, batchOf(Json::array({
                             fish("a", "2026-06-27T10:00:00.000Z", "2026-06-27T11:00:00.000Z"),
                             fish("b", "2026-06-27T10:00:00.000Z", "2026-06-27T11:00:00.000Z"),
                             fish("c", "2026-06-27T10:00:00.000Z", "2026-06-27T11:00:00.000Z"),
                         })));
  // a: later edit wins; b: equal stamp keeps the stored copy; c: older edit loses.
  const Json after = parsedUnion(store_->exchange(
      code, batchOf(Json::array({
                fish("a", "2026-06-27T10:00:00.000Z", "2026-06-27T12:00:00.000Z", "redfish"),
                fish("b", "2026-06-27T10:00:00.000Z", "2026-06-27T11:00:00.000Z", "redfish"),
                fish("c", "2026-06-27T10:00:00.000Z", "2026-06-27T10:30:00.000Z", "redfish"),
            }))));
  std::map<std::string, std::string> species;
  for (const Json& record : after["catches"]) species[record["id"]] = record["species"];
  EXPECT_EQ(species,
            (std::map<std::string, std::string>{{"a", "redfish"}, {"b", "snook"}, {"c", "snook"}}));
}

TEST_P(SyncStoreTest, TwoDevicesConvergeAndATombstoneTravels) {
  const std::string code = testing::freshCode();
  const Json kept = fish("kept", "2026-06-27T09:00:00.000Z");
  const Json doomed = fish("doomed", "2026-06-27T10:00:00.000Z");
  Json tombstone = doomed;
  tombstone["deleted"] = true;
  tombstone["updated_at"] = "2026-06-27T10:00:01.000Z";

  store_->exchange(code, batchOf(Json::array({kept, doomed})));  // desktop
  store_->exchange(code, batchOf(Json::array({tombstone})));     // phone deletes
  const Json desktop = parsedUnion(store_->exchange(code, batchOf(Json::array({kept, doomed}))));

  ASSERT_EQ(desktop["catches"].size(), 2u);  // never removed, newest logged first
  EXPECT_EQ(desktop["catches"][0], tombstone);
  EXPECT_EQ(desktop["catches"][1], kept);
  EXPECT_EQ(desktop["trips"], Json::array());
}

TEST_P(SyncStoreTest, TripsMergeOnTheirOwnChangeTimeAndCodesStayApart) {
  const std::string code = testing::freshCode();
  const std::string other = testing::freshCode();
  const Json older = {{"id", "t1"}, {"started_at", "2026-06-27T06:00:00.000Z"}, {"notes", "a"}};
  const Json newer = {{"id", "t1"},
                      {"started_at", "2026-06-27T06:00:00.000Z"},
                      {"updated_at", "2026-06-27T18:00:00.000Z"},
                      {"notes", "b"}};
  store_->exchange(code, batchOf(Json::array(), Json::array({newer})));
  const Json answer =
      parsedUnion(store_->exchange(code, batchOf(Json::array(), Json::array({older}))));
  EXPECT_EQ(answer["trips"], Json::array({newer}));
  EXPECT_EQ(parsedUnion(store_->exchange(other, SyncBatch{})),
            (Json{{"catches", Json::array()}, {"trips", Json::array()}}));
}

TEST_P(SyncStoreTest, ConcurrentExchangesForOneCodeLoseNothing) {
  const std::string code = testing::freshCode();
  constexpr int kWriters = 8;
  constexpr int kEach = 25;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        const std::string id = "w" + std::to_string(w) + "-" + std::to_string(i);
        store_->exchange(code, batchOf(Json::array({fish(id, "2026-06-27T10:00:00.000Z")})));
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(parsedUnion(store_->exchange(code, SyncBatch{}))["catches"].size(),
            static_cast<std::size_t>(kWriters * kEach));
}

INSTANTIATE_TEST_SUITE_P(Backends, SyncStoreTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& param_info) {
                           return testing::backendName(param_info.param);
                         });

TEST_P(SyncStoreTest, ACodeHoldsNoMoreThanItsQuota) {
  const std::string db = testing::databaseFor(GetParam(), dir_);
  const auto small = openSyncStore(db, SyncQuota{.max_records = 3, .max_bytes = 1024});
  const std::string code = testing::freshCode();
  small->exchange(code, batchOf(Json::array({fish("a", "2026-06-27T10:00:00.000Z"),
                                             fish("b", "2026-06-27T10:00:00.000Z")})));
  // Replacing a held record is not a new one; a fourth record is refused, and nothing of that
  // exchange is kept.
  EXPECT_NO_THROW(small->exchange(
      code, batchOf(Json::array({fish("a", "2026-06-27T10:00:00.000Z", "2026-06-28T10:00:00.000Z"),
                                 fish("c", "2026-06-27T10:00:00.000Z")}))));
  EXPECT_THROW(small->exchange(code, batchOf(Json::array({fish("d", "2026-06-27T10:00:00.000Z")}))),
               SyncQuotaExceeded);
  const std::string big(2000, 'x');
  EXPECT_THROW(
      small->exchange(testing::freshCode(),
                      batchOf(Json::array({fish("e", "2026-06-27T10:00:00.000Z", "", big)}))),
      SyncQuotaExceeded);
  EXPECT_EQ(parsedUnion(small->exchange(code, SyncBatch{}))["catches"].size(), 3u);
}

TEST_P(SyncStoreTest, AFarFutureTombstoneDoesNotOutrankLaterEdits) {
  const std::string code = testing::freshCode();
  Json forged = fish("a", "2026-06-27T10:00:00.000Z", "9999-01-01T00:00:00.000Z");
  forged["deleted"] = true;
  const Json kept = parsedUnion(store_->exchange(code, batchOf(Json::array({forged}))));
  EXPECT_EQ(kept["catches"][0]["updated_at"], core::isoText(kNow + kMostAhead));

  // An edit made two days on (the service's clock moved with it) wins over the clamped stamp.
  const core::Instant later = kNow + 2 * core::kMsPerDay;
  const Json edit = fish("a", "2026-06-27T10:00:00.000Z", core::isoText(later), "redfish");
  const auto batch =
      syncBatchOf(Json{{"catches", Json::array({edit})}, {"trips", Json::array()}}.dump(), later);
  ASSERT_TRUE(batch);
  const Json after = parsedUnion(store_->exchange(code, *batch));
  EXPECT_EQ(after["catches"][0]["species"], "redfish");
  EXPECT_FALSE(after["catches"][0].contains("deleted"));
}

TEST(SyncRecords, ChangeTimeFallsBackFromUpdatedToStartToZero) {
  struct Case {
    RecordKind kind;
    Json record;
    core::Instant changed;
  };
  const Case cases[] = {
      {RecordKind::kCatch, fish("x", "2026-06-27T10:00:00.000Z", "2026-06-27T10:00:01.000Z"),
       *core::parseIso("2026-06-27T10:00:01.000Z")},
      {RecordKind::kCatch, fish("x", "2026-06-27T10:00:00.000Z", "not a time"),
       *core::parseIso("2026-06-27T10:00:00.000Z")},
      {RecordKind::kCatch, Json{{"id", "x"}}, 0},
      {RecordKind::kTrip, Json{{"id", "x"}, {"started_at", "2026-06-27T06:00:00.000Z"}},
       *core::parseIso("2026-06-27T06:00:00.000Z")},
      {RecordKind::kTrip, Json{{"id", "x"}, {"logged_at", "2026-06-27T06:00:00.000Z"}}, 0},
  };
  for (const Case& c : cases) {
    const auto record = syncRecordOf(c.kind, c.record, kNow);
    ASSERT_TRUE(record.has_value()) << c.record;
    EXPECT_EQ(record->changed_at, c.changed) << c.record;
  }
}

TEST(SyncRoute, CodesAreTrimmedUpperCasedAndChecked) {
  struct Case {
    const char* raw;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {"  ab3k9q ", "AB3K9Q"},
      {"ABCD", "ABCD"},
      {"ABCDEFGHJK23", "ABCDEFGHJK23"},
      {"ABC", std::nullopt},
      {"ABCDEFGHJK234", std::nullopt},
      {"AB-3K9", std::nullopt},
      {"", std::nullopt},
      {"ab3k9q%", std::nullopt},
      {"ÄB3K9Q", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseSyncCode(c.raw), c.code) << c.raw;
}

TEST(SyncRoute, BodiesMustBeAnObjectOfArrays) {
  struct Case {
    std::string body;
    bool accepted;
    std::size_t catches;
  };
  const Case cases[] = {
      {R"({"catches":[{"id":"a"}],"trips":[]})", true, 1},
      {R"({"catches":[{"id":"a"},{"id":7},{"species":"snook"},"x",null],"trips":[]})", true, 1},
      {R"({"trips":[]})", true, 0},
      {R"({"catches":null,"trips":[]})", false, 0},
      {R"({"catches":{"id":"a"}})", false, 0},
      {R"([{"id":"a"}])", false, 0},
      {R"({"catches":[)", false, 0},
      {"", false, 0},
      {R"({"catches":[{"id":"a","x":)" + std::string(100'000, '[') + "1" +
           std::string(100'000, ']') + "}]}",
       false, 0},  // nesting past the limit
  };
  for (const Case& c : cases) {
    const auto batch = syncBatchOf(c.body, kNow);
    EXPECT_EQ(batch.has_value(), c.accepted) << c.body.substr(0, 80);
    if (batch) {
      EXPECT_EQ(batch->catches.size(), c.catches) << c.body.substr(0, 80);
    }
  }
}

}  // namespace
}  // namespace tarrowind::server
