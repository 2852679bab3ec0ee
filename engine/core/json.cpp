// JSON text parsing with limits, in linear time, and errors that say what was being read.
#include "core/json.hpp"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/json_limits.hpp"

namespace tarrowind::core {
namespace {

// Objects with more keys than this find duplicates through a hash index instead of a scan.
constexpr std::size_t kScannedKeys = 8;

// Builds the document from the parser's events. Keys are appended to the ordered object's
// storage directly, with duplicates found through an index, so an object of n keys costs O(n)
// rather than the O(n^2) of inserting each key through the ordered map. A duplicate key keeps its
// first place and takes the last value, as the library's own parser does.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(const JsonLimits& limits) : limits_(limits) {}

  bool null() { return place(nullptr); }
  bool boolean(bool value) { return place(value); }
  bool number_integer(Json::number_integer_t value) { return place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return place(value); }
  bool string(std::string& value) { return place(std::move(value)); }
  bool binary(Json::binary_t& value) { return place(std::move(value)); }

  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& name) {
    Frame& frame = frames_.back();
    auto& members = static_cast<Members&>(frame.value->get_ref<Json::object_t&>());
    if (const auto known = indexOf(frame, members, name)) {
      slot_ = &members[*known].second;
      *slot_ = nullptr;
      return true;
    }
    if (members.size() >= limits_.max_keys)
      return fail("an object has more than " + std::to_string(limits_.max_keys) + " keys");
    if (!frame.index.empty()) frame.index.emplace(name, members.size());
    members.emplace_back(std::move(name), nullptr);
    slot_ = &members.back().second;
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    return fail(error.what());
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  using Members = std::vector<std::pair<const std::string, Json>>;

  struct Frame {
    Json* value;
    std::unordered_map<std::string, std::size_t> index;  // built once the object outgrows a scan
  };

  std::optional<std::size_t> indexOf(Frame& frame, const Members& members,
                                     const std::string& name) {
    if (members.size() <= kScannedKeys) {
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == name) return i;
      }
      return std::nullopt;
    }
    if (frame.index.empty()) {
      for (std::size_t i = 0; i < members.size(); ++i) frame.index.emplace(members[i].first, i);
    }
    const auto found = frame.index.find(name);
    if (found == frame.index.end()) return std::nullopt;
    return found->second;
  }

  // Puts a value where the parser is: the root, the next array element or the last key's slot.
  template <typename Value>
  Json* put(Value&& value) {
    if (frames_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& parent = *frames_.back().value;
    if (parent.is_array()) {
      parent.get_ref<Json::array_t&>().emplace_back(std::forward<Value>(value));
      return &parent.get_ref<Json::array_t&>().back();
    }
    *slot_ = Json(std::forward<Value>(value));
    return slot_;
  }

  template <typename Value>
  bool place(Value&& value) {
    put(std::forward<Value>(value));
    return true;
  }

  bool open(Json::value_t type) {
    if (static_cast<int>(frames_.size()) >= limits_.max_depth) {
      return fail("nested deeper than " + std::to_string(limits_.max_depth) + " levels");
    }
    frames_.push_back({put(type), {}});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  const JsonLimits& limits_;
  Json root_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;
  std::string error_;
};

// The document, or the reason it was refused.
std::optional<Json> parseBounded(std::string_view text, const JsonLimits& limits,
                                 std::string& why) {
  if (text.size() > limits.max_bytes) {
    why = "larger than " + std::to_string(limits.max_bytes) + " bytes";
    return std::nullopt;
  }
  BoundedBuilder builder(limits);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    why = builder.error().empty() ? "not JSON" : builder.error();
    return std::nullopt;
  }
  return std::move(builder.root());
}

}  // namespace

Json parseJson(std::string_view text, std::string_view what) {
  return parseJson(text, what, JsonLimits{});
}

Json parseJson(std::string_view text, std::string_view what, const JsonLimits& limits) {
  std::string why;
  auto document = parseBounded(text, limits, why);
  if (!document) throw std::runtime_error(std::string(what) + ": " + why);
  return std::move(*document);
}

std::optional<Json> parseJsonWithin(std::string_view text, const JsonLimits& limits) {
  std::string why;
  return parseBounded(text, limits, why);
}

}  // namespace tarrowind::core
