/*
 * Converts typed event parameters to JSON: the list overload walks the parameters in order and
 * hands each value to the variant overload.
 */
#include "platform/services/ServiceParameters.h"

Json ToJson(const ServiceValue& value) {
    struct Visitor {
        Json operator()(std::monostate) const { return Json(); }
        Json operator()(const std::string& v) const { return Json(v); }
        // Both integer widths are cast to long long so that they pick the same Json constructor,
        // whatever type int64_t names on the platform.
        Json operator()(int32_t v) const { return Json(static_cast<long long>(v)); }
        Json operator()(int64_t v) const { return Json(static_cast<long long>(v)); }
        Json operator()(float v) const { return Json::FromFloat(v); }
        Json operator()(double v) const { return Json(v); }
        Json operator()(bool v) const { return Json(v); }
    };
    return std::visit(Visitor{}, value);
}

Json ToJson(const ServiceParameters& parameters) {
    Json object = Json::Object();
    for (const ServiceParameter& p : parameters) object.Set(p.name, ToJson(p.value));
    return object;
}
