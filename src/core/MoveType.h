#pragma once

// How a moving obstacle moves: sweeps across, rises and falls, swings aside like a gate, spins
// about its vertical axis or turns like a propeller.
enum class MoveType { Horizontal = 0, Vertical = 1, Gate = 2, Spin = 3, Prop = 4 };
