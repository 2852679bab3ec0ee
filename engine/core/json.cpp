// JSON text parsing with errors that say what was being read.
#include "core/json.hpp"

#include <stdexcept>

namespace tarrowind::core {

Json parseJson(std::string_view text, std::string_view what) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    throw std::runtime_error(std::string(what) + ": " + error.what());
  }
}

}  // namespace tarrowind::core
