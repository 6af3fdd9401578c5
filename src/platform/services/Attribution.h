#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* ToString(AttributionEnvironment environment);  // "sandbox", "production"
const char* ToString(AttributionLogLevel level);           // "verbose", ... "suppress"

struct AttributionConfig {
    std::string appToken;  // 12 lowercase letters or digits
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

struct AttributionEvent {
    std::string token;
};

// The attribution service. It lives on a scene object of its own: the game creates one with an
// AttributionHost before Start. Events tracked before Start, or after a refused Start, are
// dropped with a warning. Reached through Attribution::current().
class Attribution {
public:
    virtual ~Attribution();
    static Attribution* current() { return current_; }
    static void setCurrent(Attribution* service) { current_ = service; }

    static bool IsValidAppToken(std::string_view token);

    // Refused, with an error line, when the app token is malformed.
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool started() const = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;

private:
    static inline Attribution* current_ = nullptr;
};

// The attribution service's component on its scene object; Start warns when there is none.
class AttributionHost : public Behaviour {
public:
    SABRE_COMPONENT(AttributionHost, Behaviour);
};
