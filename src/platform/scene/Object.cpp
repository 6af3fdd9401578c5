/*
 * Numbers objects from 1 and clears their shared life flag.
 */
#include "platform/scene/Object.h"

namespace {
uint64_t nextId = 1;
}

Object::Object() : id_(nextId++), life_(std::make_shared<bool>(true)) {}
Object::~Object() { *life_ = false; }
