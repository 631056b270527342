/*
 * Splits output at each newline into views of its own buffer, so the results stay valid only while
 * that storage lives; trailing CRs are stripped, and blank or secret-holding lines are dropped.
 */
#include "terminal_lines.h"

std::vector<std::string_view> terminal_lines(std::string_view output, std::string_view secret)
{
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string_view::npos)
            end = output.size();
        std::string_view line = output.substr(at, end - at);
        // On the last line end + 1 can pass output.size(), which ends the loop.
        at = end + 1;
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        if (!secret.empty() && line.find(secret) != std::string_view::npos)
            continue;
        out.push_back(line);
    }
    return out;
}
