#pragma once
// Everything the game formats, parses and edits text with.
#include "platform/text/TextFormat.h"
#include "platform/text/TextParse.h"
#include "platform/text/TextUtil.h"
