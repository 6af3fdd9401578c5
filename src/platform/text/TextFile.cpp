#include "platform/text/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/log/Log.h"

namespace {
// Reads `in` to its end or past `maxBytes`, whichever comes first: false when it held more or a
// read failed.
bool ReadBounded(std::FILE* in, size_t maxBytes, std::string& out) {
    out.clear();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        if (n > maxBytes - std::min(maxBytes, out.size())) return false;
        out.append(buffer, n);
    }
    return !std::ferror(in);
}
}  // namespace

namespace TextFile {

std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return refuse("is a folder, not a file");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refuse("is not a regular file");
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return refuse("cannot be read");
    // A size checked before reading saves reading a huge file only to drop it; the bounded read
    // still holds when the file grows meanwhile.
    uintmax_t size = std::filesystem::file_size(path, error);
    std::string text;
    bool tooLarge = !error && size > maxBytes;
    bool read = !tooLarge && ReadBounded(in, maxBytes, text);
    if (!tooLarge && !read && !std::ferror(in)) tooLarge = true;
    std::fclose(in);
    if (tooLarge) return refuse("is larger than " + std::to_string(maxBytes) + " bytes");
    if (!read) return refuse("cannot be read");
    return text;
}

std::vector<std::string> List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    if (error) Log::Error(folder + ": cannot be listed");
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace TextFile
