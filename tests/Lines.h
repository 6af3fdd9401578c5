#pragma once
#include <sstream>
#include <string>
#include <vector>

// A text's lines, empty ones kept (Text::Split drops them): what the tests read of a program's
// output or a file it wrote.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
