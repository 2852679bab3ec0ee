// Record checks shared by the species and forage loaders.
#include "catalogue/record_checks.hpp"

#include <algorithm>
#include <set>

#include "catalogue/vocabularies.hpp"

namespace tarrowind::catalogue {
namespace {

const core::Json* member(const core::Json& record, std::string_view field) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string fieldPath(const std::string& path, std::string_view field) {
  return path.empty() ? std::string(field) : path + "." + std::string(field);
}

}  // namespace

void checkPair(const core::Json& record, std::string_view field, const std::string& path,
               std::vector<Violation>& out) {
  const core::Json* pair = member(record, field);
  if (pair == nullptr || !pair->is_array()) return;
  if (pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number()) {
    out.push_back({fieldPath(path, field), "expected a pair (low, high)"});
    return;
  }
  if ((*pair)[0].get<double>() > (*pair)[1].get<double>()) {
    out.push_back({fieldPath(path, field), "low must not exceed high"});
  }
}

void checkNotEmpty(const core::Json& record, std::string_view field, const std::string& path,
                   std::vector<Violation>& out) {
  const core::Json* list = member(record, field);
  if (list != nullptr && list->is_array() && list->empty()) {
    out.push_back({fieldPath(path, field), "must not be empty"});
  }
}

void checkMonthMap(const core::Json& record, std::string_view field, const std::string& path,
                   std::vector<Violation>& out) {
  const core::Json* map = member(record, field);
  if (map == nullptr || !map->is_object()) return;
  for (const auto& [key, level] : map->items()) {
    if (!monthIndex(key))
      out.push_back({fieldPath(path, field), "unknown month key \"" + key + "\""});
  }
}

void checkPeakMonths(const core::Json& record, const std::string& path,
                     std::vector<Violation>& out) {
  const std::vector<std::string> months = textList(record, "months");
  const std::vector<std::string> peaks = textList(record, "peak_months");
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    if (std::find(months.begin(), months.end(), peaks[i]) == months.end()) {
      out.push_back({fieldPath(path, "peak_months") + "[" + std::to_string(i) + "]",
                     "peak month \"" + peaks[i] + "\" is not one of the months"});
    }
  }
}

void checkUniqueRefs(const core::Json& records, const std::string& path,
                     std::vector<Violation>& out) {
  if (!records.is_array()) return;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto ref = core::optionalMember<std::string>(records[i], "ref");
    if (ref && !seen.insert(*ref).second) {
      out.push_back({path + "[" + std::to_string(i) + "].ref", "duplicate ref \"" + *ref + "\""});
    }
  }
}

std::vector<std::string> textList(const core::Json& record, std::string_view field) {
  std::vector<std::string> texts;
  const core::Json* list = member(record, field);
  if (list == nullptr || !list->is_array()) return texts;
  for (const core::Json& entry : *list) {
    if (entry.is_string()) texts.push_back(entry.get<std::string>());
  }
  return texts;
}

}  // namespace tarrowind::catalogue
