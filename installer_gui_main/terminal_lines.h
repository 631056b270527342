// What a program showed on its terminal, as lines fit to be logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of `output` with their CR removed, without blank lines and
// without any line that holds `secret` (when not empty): a password echoed
// by an odd su, say.
std::vector<std::string_view> terminal_lines(std::string_view output, std::string_view secret);
