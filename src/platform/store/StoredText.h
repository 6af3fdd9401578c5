#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The web store's saved text: one JSON object of key -> 32-bit whole number. Read apart from the
// browser, so that it is tested and fuzzed natively.
struct StoredText {
    // The largest text taken: local storage holds some 5 MB an origin, and a save a few hundred
    // bytes.
    static constexpr size_t kMaxBytes = size_t(1) << 20;

    std::map<std::string, int32_t> values;  // the entries that are 32-bit whole numbers
    int skipped = 0;                        // entries that were not
    std::optional<std::string> damage;      // why nothing could be taken, when that is so

    // Linear in the text; never fails on any bytes.
    static StoredText Parse(const std::string& text);
};
