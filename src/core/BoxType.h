#pragma once

// Which face a box shows: a block that is sliced in two, or one whose top is carved off.
enum class BoxType { Cut = 0, Carve = 1 };
