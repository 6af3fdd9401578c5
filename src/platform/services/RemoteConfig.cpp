/*
 * Clears the accessor on destruction, provided this service is still installed.
 */
#include "platform/services/RemoteConfig.h"

RemoteConfig::~RemoteConfig() {
    if (current_ == this) current_ = nullptr;
}
