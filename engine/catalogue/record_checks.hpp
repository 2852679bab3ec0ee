// The checks a catalogue record needs beyond what the schema validator says (pairs, non-empty
// lists, month maps, peak months inside the months, unique refs) and the readers of list fields.
// Each check adds violations with their paths; the loaders throw them with the schema's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/schema.hpp"

namespace tarrowind::catalogue {

using core::schema::Violation;

// `record.field`, when present, holds exactly two numbers, the first not above the second.
void checkPair(const core::Json& record, std::string_view field, const std::string& path,
               std::vector<Violation>& out);
// `record.field`, when present, is a list with at least one entry.
void checkNotEmpty(const core::Json& record, std::string_view field, const std::string& path,
                   std::vector<Violation>& out);
// Every key of the object `record.field`, when present, is a month key.
void checkMonthMap(const core::Json& record, std::string_view field, const std::string& path,
                   std::vector<Violation>& out);
// Every entry of `record.peak_months` is also in `record.months`.
void checkPeakMonths(const core::Json& record, const std::string& path,
                     std::vector<Violation>& out);
// No two records of the array share their `ref`.
void checkUniqueRefs(const core::Json& records, const std::string& path,
                     std::vector<Violation>& out);

// The text list `record.field`, empty when absent.
std::vector<std::string> textList(const core::Json& record, std::string_view field);

}  // namespace tarrowind::catalogue
