#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The on-disk form of the progress store, all numbers little-endian:
//   "SABRESAV"  8-byte magic
//   uint32      format version (1)
//   uint32      entry count
//   entries     uint32 key length, key bytes (UTF-8, any content), int32 value
//   uint64      FNV-1a 64 of every byte before it
// Entries are written in key order, so equal contents give equal files. Later versions keep the
// magic, the version word and the trailing checksum, so that an older build can tell their files
// from damaged ones and leave them alone.
class StoreFile {
public:
    using Values = std::map<std::string, int32_t>;
    static constexpr uint32_t kVersion = 1;

    static std::string Encode(const Values& values);
    // The values, or nothing with the reason in `problem` when the bytes are not a whole,
    // undamaged store file of a version we read.
    static std::optional<Values> Decode(const std::string& bytes, std::string* problem);
    // The version of a whole, undamaged file of a later version than this build reads; 0 for
    // anything else.
    static uint32_t NewerVersion(const std::string& bytes);
    static uint64_t Checksum(const char* data, size_t size);
};
