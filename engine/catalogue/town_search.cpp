// Town search: normalisation, ranking and a collation order computed once with ICU.
#include "catalogue/town_search.hpp"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace tarrowind::catalogue {
namespace {

struct SearchIndex {
  std::vector<std::string> names;               // normalised display names, catalogue order
  std::vector<std::string> counties;            // normalised county names, catalogue order
  std::vector<std::size_t> collation_position;  // place of each town in name collation order
};

// Display-name order as a US English reader sorts it (punctuation and blanks before letters).
std::vector<std::size_t> collationPositions(std::span<const Town> towns) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("town search: no US English collator");

  std::vector<std::size_t> order(towns.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    UErrorCode compare_status = U_ZERO_ERROR;
    return collator->compare(icu::UnicodeString::fromUTF8(towns[a].name),
                             icu::UnicodeString::fromUTF8(towns[b].name),
                             compare_status) == UCOL_LESS;
  });
  std::vector<std::size_t> position(towns.size());
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  return position;
}

SearchIndex buildIndex() {
  const auto towns = allTowns();
  SearchIndex index;
  for (const Town& town : towns) {
    index.names.push_back(normaliseSearchText(town.name));
    index.counties.push_back(normaliseSearchText(town.county));
  }
  index.collation_position = collationPositions(towns);
  return index;
}

const SearchIndex& searchIndex() {
  static const SearchIndex index = buildIndex();
  return index;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool someWordStartsWith(std::string_view text, std::string_view prefix) {
  std::size_t word_start = 0;
  while (word_start <= text.size()) {
    if (startsWith(text.substr(word_start), prefix)) return true;
    const std::size_t blank = text.find(' ', word_start);
    if (blank == std::string_view::npos) break;
    word_start = blank + 1;
  }
  return false;
}

std::optional<int> rankOf(std::string_view name, std::string_view county, std::string_view query) {
  if (startsWith(name, query)) return 0;
  if (someWordStartsWith(name, query)) return 1;
  if (name.find(query) != std::string_view::npos) return 2;
  if (startsWith(county, query)) return 3;
  return std::nullopt;
}

}  // namespace

std::string normaliseSearchText(std::string_view text) {
  std::string lowered;
  for (const char c : text) {
    if (c != '.') lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }

  // Whole-word replacements: a word is a run of letters, digits and underscores.
  std::string replaced;
  for (std::size_t i = 0; i < lowered.size();) {
    if (!isWordChar(lowered[i])) {
      replaced.push_back(lowered[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < lowered.size() && isWordChar(lowered[end])) ++end;
    const std::string_view word(lowered.data() + i, end - i);
    replaced += word == "saint" ? "st" : word == "fort" ? "ft" : word;
    i = end;
  }

  // Collapse white-space runs to one blank and trim.
  std::string result;
  bool pending_blank = false;
  for (const char c : replaced) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      pending_blank = !result.empty();
      continue;
    }
    if (pending_blank) result.push_back(' ');
    pending_blank = false;
    result.push_back(c);
  }
  return result;
}

std::vector<const Town*> searchTowns(std::string_view query, std::size_t limit) {
  const auto towns = allTowns();
  const std::string wanted = normaliseSearchText(query);
  std::vector<const Town*> result;
  if (wanted.empty()) {
    for (std::size_t i = 0; i < towns.size() && i < limit; ++i) result.push_back(&towns[i]);
    return result;
  }

  const SearchIndex& index = searchIndex();
  struct Hit {
    int rank;
    std::size_t town;
  };
  std::vector<Hit> hits;
  for (std::size_t i = 0; i < towns.size(); ++i) {
    if (auto rank = rankOf(index.names[i], index.counties[i], wanted)) hits.push_back({*rank, i});
  }
  std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return index.collation_position[a.town] < index.collation_position[b.town];
  });
  for (std::size_t i = 0; i < hits.size() && i < limit; ++i) result.push_back(&towns[hits[i].town]);
  return result;
}

}  // namespace tarrowind::catalogue
