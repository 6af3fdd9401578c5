#pragma once
#include "platform/json/Json.h"

class Game;

// Where the game stands, as one JSON object: {"state","level","money","power","sword","character",
// "score","factor","frames","time"}. The simulator ends its output with it; the web build answers
// it to tests.
Json ExitSummary(const Game* game);
