/*
 * Reads whole files and lists folders through the native file system.
 */
#include "platform/text/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/log/Log.h"

std::optional<std::string> TextFile::Read(const std::string& path) {
    // Binary mode keeps the bytes as stored, with no line-end translation.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells a complete text from a
    // truncated one.
    bool read = !std::ferror(in);
    std::fclose(in);
    if (!read) return std::nullopt;
    return text;
}

std::vector<std::string> TextFile::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    if (error) Log::Error(folder + ": cannot be listed");
    std::sort(files.begin(), files.end());
    return files;
}
