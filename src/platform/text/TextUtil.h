#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers on UTF-8 strings.
namespace Text {

// Every piece between separators, empty ones included unless asked otherwise:
// Split("a,,b", ',') is {"a", "", "b"}; Split("", ',') is {""}. An empty separator splits nothing.
std::vector<std::string> Split(const std::string& text, char separator, bool removeEmpty = false);
std::vector<std::string> Split(const std::string& text, const std::string& separator,
                               bool removeEmpty = false);
std::string Join(const std::vector<std::string>& parts, const std::string& separator);

// Removes ASCII white space and U+00A0 no-break spaces from the ends.
std::string Trim(const std::string& text);
std::string TrimStart(const std::string& text);
std::string TrimEnd(const std::string& text);

// Every occurrence, left to right, without rescanning the replacement. An empty `from` changes
// nothing.
std::string Replace(const std::string& text, const std::string& from, const std::string& to);

// Lower case for ASCII, Latin-1, Latin Extended-A and Cyrillic (U+0400-U+04FF); other characters
// and malformed bytes are kept as they are.
std::string ToLower(const std::string& text);

// Outside text made safe to echo in a message: control bytes, DEL and bytes that are not valid
// UTF-8 become \xNN (a backslash doubles), and more than `maxBytes` of it ends in "...", so a
// hostile value can neither drive the terminal nor flood the log.
std::string Escape(const std::string& text, size_t maxBytes = 80);

// Length of the valid UTF-8 sequence at text[i] (1 for ASCII), or 0 when the bytes there are not
// one: overlong forms, surrogates and code points past U+10FFFF are not.
size_t Utf8Length(std::string_view text, size_t i);

bool StartsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);
bool Contains(const std::string& text, const std::string& fragment);

}  // namespace Text
