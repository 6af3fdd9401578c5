#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Reading the game's text files. The web build has no file system: it links its own
// definitions (platform/backend/web/WebTextFile.cpp), which read the page's asset pack.
namespace TextFile {
// The largest authored content file (levels, stages, roads, products, translations, settings);
// the game's own are a few kilobytes. docs/limits.md lists every input's limit.
constexpr size_t kContentMaxBytes = size_t(1) << 20;

// The whole file, or nothing when it cannot be opened or read, is not a regular file (a folder,
// a device) or holds more than `maxBytes`; `why` then says which ("is a folder", "is larger
// than 1048576 bytes"). stdio, not iostreams: the web build is some 30 KB smaller without them.
std::optional<std::string> Read(const std::string& path, size_t maxBytes = kContentMaxBytes,
                                std::string* why = nullptr);
// The paths of the regular files in `folder` whose names end in `extension` (".txt"), in name
// order so that the lists come out the same everywhere. A folder that cannot be listed is
// logged and gives what could be read of it.
std::vector<std::string> List(const std::string& folder, const std::string& extension);
}  // namespace TextFile
