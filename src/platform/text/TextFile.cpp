#include "platform/text/TextFile.h"

#include <cstdio>

std::optional<std::string> TextFile::Read(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    bool read = !std::ferror(in);
    std::fclose(in);
    if (!read) return std::nullopt;
    return text;
}
