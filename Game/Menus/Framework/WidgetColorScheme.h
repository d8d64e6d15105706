#pragma once
// The colours of a widget's text or image: a base, a highlight and a glow
// colour for each of its three looks. A widget uses the default triple while
// enabled and not marked, the disabled one while grayed and the marked one
// while marked.

#include "Engine/Base/Types.h"

class CWidgetColorScheme {
public:
  COLOR wcs_colDefaultBase = 0xFFB4B4B4UL;
  COLOR wcs_colDefaultHighlight = 0xFFFFFFFFUL;
  COLOR wcs_colDefaultGlow = 0xFFFFE6A0UL;
  COLOR wcs_colMarkedBase = 0xFFFFD25AUL;
  COLOR wcs_colMarkedHighlight = 0xFFFFF0B4UL;
  COLOR wcs_colMarkedGlow = 0xFFFFE6A0UL;
  COLOR wcs_colDisabledBase = 0xFF6E6E6EUL;
  COLOR wcs_colDisabledHighlight = 0xFF8C8C8CUL;
  COLOR wcs_colDisabledGlow = 0xFF8C8C8CUL;

  // All nine colours one colour.
  void SetAll(COLOR col) {
    SetDefault(col, col, col);
    SetDisabled(col, col, col);
    SetMarked(col, col, col);
  }
  void SetDefault(COLOR colBase, COLOR colHighlight, COLOR colGlow) {
    wcs_colDefaultBase = colBase, wcs_colDefaultHighlight = colHighlight, wcs_colDefaultGlow = colGlow;
  }
  void SetDisabled(COLOR colBase, COLOR colHighlight, COLOR colGlow) {
    wcs_colDisabledBase = colBase, wcs_colDisabledHighlight = colHighlight, wcs_colDisabledGlow = colGlow;
  }
  void SetMarked(COLOR colBase, COLOR colHighlight, COLOR colGlow) {
    wcs_colMarkedBase = colBase, wcs_colMarkedHighlight = colHighlight, wcs_colMarkedGlow = colGlow;
  }
};
