/*
 * Names the consent states and clears the static accessor when the installed consent service is
 * destroyed.
 */
#include "platform/services/ConsentService.h"

const char* ToString(ConsentUserStatus status) {
    switch (status) {
        case ConsentUserStatus::NotSet:
            return "not_set";
        case ConsentUserStatus::Applies:
            return "applies";
        case ConsentUserStatus::DoesNotApply:
            return "does_not_apply";
        case ConsentUserStatus::Undetermined:
            return "undetermined";
    }
    return "unknown";
}

ConsentService::~ConsentService() {
    // Destroying a service that is not installed leaves the accessor unchanged.
    if (current_ == this) current_ = nullptr;
}
