/*
 * Turns a map of progress values into one self-checking byte string and back, without touching the
 * disk. Encode appends header, entries and checksum in one pass, and Decode walks the same layout.
 * NewerVersion shares Decode's magic and checksum tests but answers only for later versions, so a
 * caller can tell such a file from a damaged one.
 */
#include "platform/backend/file_store/StoreFile.h"

namespace {

constexpr char kMagic[8] = {'S', 'A', 'B', 'R', 'E', 'S', 'A', 'V'};
constexpr size_t kHeaderSize = 16;
constexpr size_t kChecksumSize = 8;

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads from the highest byte down, so 01 02 00 00 gives 0x0201, or 513. Nothing is range-checked
// here: callers must make sure `size` bytes exist at `at`.
uint64_t GetLE(const std::string& bytes, size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

}  // namespace

uint64_t StoreFile::Checksum(const char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

uint32_t StoreFile::NewerVersion(const std::string& bytes) {
    // Header and checksum make 24 bytes, the size of a store without entries. Testing this first
    // keeps `end` from wrapping below zero.
    if (bytes.size() < kHeaderSize + kChecksumSize || bytes.compare(0, 8, kMagic, 8) != 0) return 0;
    uint32_t version = static_cast<uint32_t>(GetLE(bytes, 8, 4));
    size_t end = bytes.size() - kChecksumSize;
    if (version <= kVersion || GetLE(bytes, end, 8) != Checksum(bytes.data(), end)) return 0;
    return version;
}

std::string StoreFile::Encode(const Values& values) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        PutU32(out, static_cast<uint32_t>(key.size()));
        out += key;
        PutU32(out, static_cast<uint32_t>(value));
    }
    PutU64(out, Checksum(out.data(), out.size()));
    return out;
}

std::optional<StoreFile::Values> StoreFile::Decode(const std::string& bytes, std::string* problem) {
    auto fail = [&](std::string reason) -> std::optional<Values> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.size() < kHeaderSize + kChecksumSize || bytes.compare(0, 8, kMagic, 8) != 0)
        return fail("not a progress file");
    size_t end = bytes.size() - kChecksumSize;
    // Tested before the version, so a damaged version word is told as a mismatch, not as an
    // unknown version.
    if (GetLE(bytes, end, 8) != Checksum(bytes.data(), end)) return fail("checksum mismatch");
    uint32_t version = static_cast<uint32_t>(GetLE(bytes, 8, 4));
    if (version != kVersion) return fail("unknown format version " + std::to_string(version));

    // The checksum matched, so what follows only fails for a file written by a broken writer.
    uint32_t count = static_cast<uint32_t>(GetLE(bytes, 12, 4));
    // An entry takes at least 8 bytes, with an empty key, so 16 bytes of entries allow a count of
    // 2.
    if (count > (end - kHeaderSize) / 8) return fail("entry count too large");
    Values values;
    size_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (end - at < 4) return fail("entry cut short");
        size_t keySize = static_cast<size_t>(GetLE(bytes, at, 4));
        at += 4;
        // Subtracting instead of adding keeps a huge key length from overflowing: with 10 bytes
        // left, a key may take 6.
        if (end - at < 4 || keySize > end - at - 4) return fail("entry cut short");
        std::string key = bytes.substr(at, keySize);
        at += keySize;
        int32_t value = static_cast<int32_t>(static_cast<uint32_t>(GetLE(bytes, at, 4)));
        at += 4;
        if (!values.emplace(std::move(key), value).second) return fail("a key appears twice");
    }
    if (at != end) return fail("unexpected bytes after the entries");
    return values;
}
