#pragma once

// The choreography a level's finish plays.
enum class FinishType { Slice = 0, Throw = 1, Build = 2 };
