/*
 * Joins the caller's program name and the build's version text into one line.
 */
#include "options/program_info.h"

#include "liftview/build_constants.h"

namespace options {

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + liftview::build::kVersionText + "\n";
}

}  // namespace options
