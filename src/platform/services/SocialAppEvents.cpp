/*
 * Resets the shared pointer on destruction, but only if no other service has replaced this one.
 */
#include "platform/services/SocialAppEvents.h"

SocialAppEvents::~SocialAppEvents() {
    if (current_ == this) current_ = nullptr;
}
