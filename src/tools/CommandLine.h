#pragma once
#include <cstdint>
#include <string>

// Option values the simulator and the desktop game read alike.
namespace CommandLine {
// One --set value, "KEY=VALUE": a key of the game's store (StoreKeys) and a 32-bit whole number.
// False with `error` naming the option and what it takes.
bool ParseSet(const std::string& text, std::string& key, int32_t& value, std::string& error);
// Letters, digits, '-' and '_', 1 to 16 of them ("en", "pt-BR").
bool IsLanguageCode(const std::string& text);
}  // namespace CommandLine
