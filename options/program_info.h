// What "--version" prints.
#pragma once

#include <string>
#include <string_view>

namespace options {

// "<program> <version>\n", the version being the project's.
std::string VersionLine(std::string_view program);

}  // namespace options
