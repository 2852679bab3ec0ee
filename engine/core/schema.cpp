// Record validation: walks a JSON value against a Rule and gathers every violation.
#include "core/schema.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/instant.hpp"

namespace tarrowind::core::schema {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string joinPath(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string formatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string typeName(Kind kind) {
  switch (kind) {
    case Kind::Number:
      return "a number";
    case Kind::Integer:
      return "an integer";
    case Kind::Boolean:
      return "a boolean";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
    default:
      return "a text";
  }
}

bool hasKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Number:
      return value.is_number() && std::isfinite(value.get<double>());
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::Boolean:
      return value.is_boolean();
    case Kind::Array:
      return value.is_array();
    case Kind::Object:
      return value.is_object();
    default:
      return value.is_string();
  }
}

std::optional<std::string> checkPattern(Kind kind, const std::string& text) {
  switch (kind) {
    case Kind::Slug:
      return checkSlug(text);
    case Kind::MonthDay:
      return checkMonthDay(text);
    case Kind::DateKey:
      return checkDateKey(text);
    default:
      return std::nullopt;
  }
}

// Where a value sits in the record, kept as a chain of parents and written out only when a
// violation needs it, so that checking a large valid document builds no path texts.
struct PathStep {
  const PathStep* parent = nullptr;
  std::string_view field;  // empty for an array element
  std::size_t index = 0;
  const std::string* root = nullptr;  // the caller's starting path, on the first step only
};

std::string render(const PathStep& step) {
  if (step.root != nullptr) return *step.root;
  std::string parent = render(*step.parent);
  if (step.field.empty()) return parent + "[" + std::to_string(step.index) + "]";
  return joinPath(parent, step.field);
}

void walk(const Json& value, const Rule& rule, const PathStep& path, std::vector<Violation>& out) {
  const auto violation = [&](std::string message) {
    out.push_back({render(path), std::move(message)});
  };
  if (!hasKind(value, rule.kind)) {
    violation("expected " + typeName(rule.kind));
    return;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (auto message = checkPattern(rule.kind, text)) violation(*message);
    if (!rule.one_of.empty() &&
        std::find(rule.one_of.begin(), rule.one_of.end(), text) == rule.one_of.end()) {
      violation("unknown value \"" + text + "\"");
    }
  }
  if (value.is_number()) {
    const double number = value.get<double>();
    if (rule.min && number < *rule.min) violation("must be at least " + formatNumber(*rule.min));
    if (rule.max && number > *rule.max) violation("must be at most " + formatNumber(*rule.max));
  }
  if (value.is_array() && rule.element) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      walk(value[i], *rule.element, PathStep{&path, {}, i}, out);
    }
  }
  if (value.is_object() && rule.fields) {
    for (const Field& field : *rule.fields) {
      const auto it = value.find(field.name);
      const PathStep field_path{&path, field.name};
      if (it == value.end() || it->is_null()) {
        if (field.required) out.push_back({render(field_path), "required"});
        continue;
      }
      walk(*it, field.rule, field_path, out);
    }
  }
}

std::string describe(std::string_view what, const std::vector<Violation>& violations) {
  // Appended piece by piece: GCC 12 takes the temporaries of `" " + path + ...` for overlapping
  // copies (a false -Wrestrict in optimised builds).
  std::string text = std::string(what) + " failed validation:";
  for (const auto& v : violations) {
    text += ' ';
    if (!v.path.empty()) text.append(v.path).append(": ");
    text.append(v.message).append(";");
  }
  text.pop_back();
  return text;
}

}  // namespace

std::optional<std::string> checkSlug(std::string_view text) {
  bool ok = !text.empty();
  for (const char c : text) ok = ok && ((c >= 'a' && c <= 'z') || isDigit(c) || c == '-');
  if (ok) return std::nullopt;
  return std::string(kSlugMessage);
}

std::optional<std::string> checkMonthDay(std::string_view text) {
  const bool shape = text.size() == 5 && isDigit(text[0]) && isDigit(text[1]) && text[2] == '-' &&
                     isDigit(text[3]) && isDigit(text[4]);
  // A month-day is checked against a leap year so that 02-29 stands.
  if (shape && parseDateKey("2024-" + std::string(text))) return std::nullopt;
  return std::string(kMonthDayMessage);
}

std::optional<std::string> checkDateKey(std::string_view text) {
  if (parseDateKey(text)) return std::nullopt;
  return std::string(kDateKeyMessage);
}

std::vector<Violation> validate(const Json& value, const Rule& rule, const std::string& path) {
  std::vector<Violation> violations;
  walk(value, rule, PathStep{.root = &path}, violations);
  return violations;
}

SchemaError::SchemaError(std::string_view what_was_checked, std::vector<Violation> violations)
    : std::runtime_error(describe(what_was_checked, violations)),
      violations_(std::move(violations)) {}

void requireValid(const Json& value, const Rule& rule, std::string_view what_was_checked) {
  auto violations = validate(value, rule);
  if (!violations.empty()) throw SchemaError(what_was_checked, std::move(violations));
}

Rule objectOf(Schema fields) {
  Rule rule{.kind = Kind::Object};
  rule.fields = std::make_shared<const Schema>(std::move(fields));
  return rule;
}

Rule arrayOf(Rule element) {
  Rule rule{.kind = Kind::Array};
  rule.element = std::make_shared<const Rule>(std::move(element));
  return rule;
}

Rule numberIn(double min, double max) { return Rule{.kind = Kind::Number, .min = min, .max = max}; }

Rule integerIn(double min, double max) {
  return Rule{.kind = Kind::Integer, .min = min, .max = max};
}

Rule atLeast(double min, Kind kind) { return Rule{.kind = kind, .min = min}; }

Field optionalField(std::string name, Rule rule) {
  return Field{std::move(name), std::move(rule), false};
}

Rule oneOf(std::vector<std::string> values) {
  return Rule{.kind = Kind::Text, .one_of = std::move(values)};
}

}  // namespace tarrowind::core::schema
