// The selection handed from one scene to the next. Lives for the process; nothing here is saved.
#pragma once

#include <optional>
#include <string>

struct Globale {
  static inline int GlowImageSelected = 0;
  static inline bool isGlow = false;
  static inline bool isColoring = false;
  // The cross-promotion list text; empty (no value) until start-up sets it.
  static inline std::optional<std::string> adInfo;
  static inline float ScrollValue = 0;
  static inline int SelectedImageID = 0;
  static inline int SelectedCategoryID = 0;

  // Back to the state of a fresh process (tests run many app lifetimes in one).
  static void Reset() {
    GlowImageSelected = 0;
    isGlow = isColoring = false;
    adInfo.reset();
    ScrollValue = 0;
    SelectedImageID = SelectedCategoryID = 0;
  }
};
