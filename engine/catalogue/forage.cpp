// Loads and validates the forage calendar and answers the month's list of moving bait.
#include "catalogue/forage.hpp"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "catalogue/record_checks.hpp"
#include "catalogue/species.hpp"
#include "catalogue/vocabularies.hpp"
#include "core/schema.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::embedded {
std::string_view forage_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using schema::Kind;

schema::Rule documentRule() {
  const schema::Rule text{.kind = Kind::Text};
  const schema::Rule months = schema::arrayOf(schema::oneOf(vocabularyWords(kMonthKeys)));
  return schema::objectOf({
      {"credit", schema::objectOf({{"who", text}, {"url", text, false}})},
      {"forage", schema::arrayOf(schema::objectOf({
                     {"ref", {.kind = Kind::Slug}},
                     {"name", text},
                     {"months", months},
                     {"peak_months", months, false},
                     {"where", text},
                     {"note", text},
                     {"species", schema::arrayOf({.kind = Kind::Slug})},
                 }))},
  });
}

void checkRow(const Json& row, const std::string& path, std::span<const std::string> species_refs,
              std::vector<schema::Violation>& out) {
  checkNotEmpty(row, "months", path, out);
  checkNotEmpty(row, "species", path, out);
  checkPeakMonths(row, path, out);
  const std::vector<std::string> species = textList(row, "species");
  for (std::size_t i = 0; i < species.size(); ++i) {
    if (std::find(species_refs.begin(), species_refs.end(), species[i]) == species_refs.end()) {
      out.push_back(
          {path + ".species[" + std::to_string(i) + "]", "unknown species \"" + species[i] + "\""});
    }
  }
}

bool contains(const std::vector<std::string>& months, std::string_view month_key) {
  return std::find(months.begin(), months.end(), month_key) != months.end();
}

std::vector<ForageRecord> loadBuiltIn() {
  return parseForageDocument(embedded::forage_json(), "forage.json", speciesRefs());
}

}  // namespace

std::vector<ForageRecord> parseForageDocument(std::string_view json_text, std::string_view what,
                                              std::span<const std::string> species_refs) {
  const Json document = core::parseJson(json_text, what);
  std::vector<schema::Violation> violations = schema::validate(document, documentRule());
  if (violations.empty()) {
    const Json& rows = document.at("forage");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      checkRow(rows[i], "forage[" + std::to_string(i) + "]", species_refs, violations);
    }
    checkUniqueRefs(rows, "forage", violations);
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  std::vector<ForageRecord> records;
  for (const Json& row : document.at("forage")) {
    records.push_back({
        .ref = row.at("ref").get<std::string>(),
        .name = row.at("name").get<std::string>(),
        .months = textList(row, "months"),
        .peak_months = textList(row, "peak_months"),
        .where = row.at("where").get<std::string>(),
        .note = row.at("note").get<std::string>(),
        .species = textList(row, "species"),
    });
  }
  return records;
}

std::span<const ForageRecord> allForage() {
  static const std::vector<ForageRecord> rows = loadBuiltIn();
  return rows;
}

std::vector<const ForageRecord*> forageFor(std::span<const ForageRecord> rows,
                                           std::string_view month_key) {
  std::vector<const ForageRecord*> active;
  for (const ForageRecord& row : rows) {
    if (contains(row.months, month_key)) active.push_back(&row);
  }
  if (active.size() < 2) return active;

  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("forage calendar: no US English collator");
  std::stable_sort(active.begin(), active.end(), [&](const ForageRecord* a, const ForageRecord* b) {
    const bool a_peaks = contains(a->peak_months, month_key);
    const bool b_peaks = contains(b->peak_months, month_key);
    if (a_peaks != b_peaks) return a_peaks;
    UErrorCode compare_status = U_ZERO_ERROR;
    return collator->compare(icu::UnicodeString::fromUTF8(a->name),
                             icu::UnicodeString::fromUTF8(b->name), compare_status) == UCOL_LESS;
  });
  return active;
}

std::vector<const ForageRecord*> forageFor(std::string_view month_key) {
  return forageFor(allForage(), month_key);
}

std::vector<ForageNow> forageNow(core::Instant at, double lon) {
  const std::string_view month = model::localMonthKey(at, lon);
  std::vector<ForageNow> now;
  for (const ForageRecord* row : forageFor(month)) {
    now.push_back({
        .ref = row->ref,
        .name = row->name,
        .peaking = contains(row->peak_months, month),
        .where = row->where,
        .note = row->note,
        .species = row->species,
    });
  }
  return now;
}

void to_json(Json& out, const ForageRecord& row) {
  out = {{"ref", row.ref},        {"name", row.name},
         {"months", row.months},  {"peak_months", row.peak_months},
         {"where", row.where},    {"note", row.note},
         {"species", row.species}};
}

void to_json(Json& out, const ForageNow& row) {
  out = {{"ref", row.ref},     {"name", row.name}, {"peaking", row.peaking},
         {"where", row.where}, {"note", row.note}, {"species", row.species}};
}

}  // namespace tarrowind::catalogue
