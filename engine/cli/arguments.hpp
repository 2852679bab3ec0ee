// The arguments several verbs share: a town slug, an instant and the present moment. A bad value
// is a CommandError with the one line the user sees.
#pragma once

#include <string>

#include "catalogue/towns.hpp"
#include "core/instant.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::cli {

// The only place the command line reads the clock.
core::Instant nowMs();

// The town with this slug; an unknown slug is a bad argument.
const catalogue::Town& townArgument(const std::string& slug);

// The instant of an `--at` value; empty means now. Malformed text or an instant outside the
// accepted range is a bad argument.
core::Instant instantArgument(const std::string& iso);

// The local date key of a `--date` value; empty means today on the zone's clock. Malformed text
// or a date outside the accepted range is a bad argument.
std::string dateArgument(const std::string& date, const model::Zone& zone);

}  // namespace tarrowind::cli
