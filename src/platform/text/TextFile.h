#pragma once
#include <optional>
#include <string>

namespace TextFile {
// The whole file, or nothing when it cannot be opened or read. stdio, not iostreams: the web
// build is some 30 KB smaller without them.
std::optional<std::string> Read(const std::string& path);
}  // namespace TextFile
