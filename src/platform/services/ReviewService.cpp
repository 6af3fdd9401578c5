/*
 * Clears the accessor on destruction, provided this service is still installed.
 */
#include "platform/services/ReviewService.h"

ReviewService::~ReviewService() {
    if (current_ == this) current_ = nullptr;
}
