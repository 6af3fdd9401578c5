#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Overwriting a record's fields from remote texts, by field name and converted by field type.
// A record lists its remote fields once, as a table of name -> member:
//
//   static const RemoteFields<Tuning> fields = {{"speed", &Tuning::speed}, {"fast",
//   &Tuning::fast}}; RemoteOverwrite(tuning, fields, lookup);
//
// Fields left out of the table are never touched.
template <typename Record>
struct RemoteField {
    using Member = std::variant<int32_t Record::*, int64_t Record::*, float Record::*,
                                double Record::*, bool Record::*, std::string Record::*>;
    const char* name;
    Member member;
};
template <typename Record>
using RemoteFields = std::vector<RemoteField<Record>>;

// The conversions by type. Whole numbers and floats are read culture-invariant; a truth value is
// the word true or false (any case), or else a whole number, where only 1 means true.
namespace RemoteValue {
std::optional<int32_t> ToInt32(const std::string& text);
std::optional<int64_t> ToInt64(const std::string& text);
std::optional<float> ToFloat(const std::string& text);
std::optional<double> ToDouble(const std::string& text);
std::optional<bool> ToBool(const std::string& text);
}  // namespace RemoteValue

// The remote text for a key, or nothing when the key is absent.
using RemoteLookup = std::function<std::optional<std::string>(const std::string& key)>;

// Told of a remote text that is present but does not convert, by field name.
using RemoteRefused = std::function<void(const char* name, const std::string& text)>;

// Overwrites each listed field whose remote text is present, not empty and converts; the others
// keep their value. Returns how many fields were written.
template <typename Record>
int RemoteOverwrite(Record& record, const RemoteFields<Record>& fields, const RemoteLookup& lookup,
                    const RemoteRefused& refused = nullptr) {
    int written = 0;
    for (const auto& field : fields) {
        std::optional<std::string> text = lookup(field.name);
        if (!text || text->empty()) continue;
        bool ok = std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(record.*member)>;
                std::optional<T> value;
                if constexpr (std::is_same_v<T, int32_t>)
                    value = RemoteValue::ToInt32(*text);
                else if constexpr (std::is_same_v<T, int64_t>)
                    value = RemoteValue::ToInt64(*text);
                else if constexpr (std::is_same_v<T, float>)
                    value = RemoteValue::ToFloat(*text);
                else if constexpr (std::is_same_v<T, double>)
                    value = RemoteValue::ToDouble(*text);
                else if constexpr (std::is_same_v<T, bool>)
                    value = RemoteValue::ToBool(*text);
                else
                    value = *text;
                if (!value) return false;
                record.*member = *value;
                return true;
            },
            field.member);
        if (ok)
            ++written;
        else if (refused)
            refused(field.name, *text);
    }
    return written;
}
