/*
 * Clears the current-service pointer when the installed service is destroyed, unless another has
 * replaced it.
 */
#include "platform/services/AdService.h"

AdService::~AdService() {
    if (current_ == this) current_ = nullptr;
}
