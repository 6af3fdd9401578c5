/*
 * Clears the accessor on destruction, provided this kit is still installed.
 */
#include "platform/services/PublisherKit.h"

PublisherKit::~PublisherKit() {
    if (current_ == this) current_ = nullptr;
}
