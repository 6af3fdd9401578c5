#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/json/Json.h"

// A typed event parameter as the publisher kit's hub and the social service carry it. The types
// are kept apart (32- and 64-bit integers, float and double) because the services that receive
// them accept different subsets; monostate is a missing (null) value.
using ServiceValue =
    std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;

struct ServiceParameter {
    std::string name;
    ServiceValue value;
};

// In the order they were added; services read them in that order.
using ServiceParameters = std::vector<ServiceParameter>;

// The parameters as one JSON object, for the analytics log.
Json ToJson(const ServiceParameters& parameters);
Json ToJson(const ServiceValue& value);
