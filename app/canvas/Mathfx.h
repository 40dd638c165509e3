// Ring indexes for the undo history.
#pragma once

struct Mathfx {
  // v + 1, or min once that reaches max (max exclusive).
  static int IncrementIntLoop(int v, int min, int max) { return v + 1 >= max ? min : v + 1; }
  // v - 1, or max - 1 once that drops below min.
  static int DecrementIntLoop(int v, int min, int max) { return v - 1 < min ? max - 1 : v - 1; }
};
