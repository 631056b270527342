/*
 * Removes the sign from printed numbers whose digits are all zero, editing the C string in place;
 * the std::string overload and print_number both go through the char* pass.
 */
#include "number_text.h"

#include <cstdio>
#include <cstring>

namespace vlt::params {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void drop_minus_of_zero(char* text)
{
    if (!text)
        return;
    // After a removal the following digit or dot moves into minus's place, so searching from minus
    // + 1 misses no other sign.
    for (char* minus = std::strchr(text, '-'); minus; minus = std::strchr(minus + 1, '-')) {
        const char* p = minus + 1;
        bool digits = false;
        bool nonzero = false;
        for (; is_digit(*p) || *p == '.'; ++p) {
            digits = digits || is_digit(*p);
            nonzero = nonzero || (is_digit(*p) && *p != '0');
        }
        // "-0.00" qualifies, while "-0.01", a bare "-" and "-." do not.
        if (digits && !nonzero)
            std::memmove(minus, minus + 1, std::strlen(minus + 1) + 1);
    }
}

void drop_minus_of_zero(std::string& text)
{
    drop_minus_of_zero(text.data());
    // Writing through data() leaves the size unchanged, so the string is cut back to the new
    // terminator.
    text.resize(std::strlen(text.c_str()));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void print_number(char* text, std::size_t size, const char* format, double number)
{
    if (!text || size == 0)
        return;
    std::snprintf(text, size, format, number);
    drop_minus_of_zero(text);
}
#pragma GCC diagnostic pop

}  // namespace vlt::params
