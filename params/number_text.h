#pragma once
// Texts of numbers: a number that reads as zero is shown without a sign.
// printf keeps the sign of a negative value that rounds to zero (and of
// -0 itself), so 18 x 0.333333 - 6 dB would read "-0.00 dB".
#include <cstddef>
#include <string>

namespace vlt::params {

// Removes the minus sign of every number in text whose digits are all 0.
void drop_minus_of_zero(char* text);
void drop_minus_of_zero(std::string& text);

// snprintf of one number, then drop_minus_of_zero. format comes from a
// fixed table, never from input.
void print_number(char* text, std::size_t size, const char* format, double number);

}  // namespace vlt::params
