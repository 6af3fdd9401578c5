/*
 * Turns dependency statuses into text and, when the installed analytics object is destroyed,
 * clears the current pointer to it, leaving the pointer alone if another object has taken its
 * place.
 */
#include "platform/services/AppAnalytics.h"

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Unknown:
            return "Unknown";
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Updating:
            return "Updating";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::PermissionDenied:
            return "PermissionDenied";
        case DependencyStatus::Invalid:
            return "Invalid";
        case DependencyStatus::Other:
            return "Other";
    }
    // Reached only by a value outside the enum, which then reads the same as Unknown.
    return "Unknown";
}

AppAnalytics::~AppAnalytics() {
    if (current_ == this) current_ = nullptr;
}
