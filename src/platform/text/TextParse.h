#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Culture-invariant number parsing. Surrounding ASCII white space is allowed; anything else that
// is not part of the number (trailing text, a second sign, hex, "inf", "nan") makes the whole
// text invalid, and so does a value outside the type's range.
namespace Text {

std::optional<int32_t> ParseInt(const std::string& text);
std::optional<int64_t> ParseInt64(const std::string& text);
// Decimal notation only: "-1.5", ".5", "2.", "1e-3". Results are always finite.
std::optional<float> ParseFloat(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);

}  // namespace Text
