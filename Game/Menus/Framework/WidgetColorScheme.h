#pragma once
// The colours of a widget's text or image: a base, a highlight and a glow
// colour for each of its three looks. A widget uses the default triple while
// enabled and not marked, the disabled one while grayed and the marked one
// while marked. The defaults are loud (green, red, blue): a widget no
// palette coloured stands out.

#include "Engine/Base/Types.h"

class CWidgetColorScheme {
public:
  COLOR wcs_colDefaultBase = 0xFF00BF00UL;
  COLOR wcs_colDefaultHighlight = 0xFF00FF00UL;
  COLOR wcs_colDefaultGlow = 0xFF3FFF3FUL;
  COLOR wcs_colDisabledBase = 0xFFBF0000UL;
  COLOR wcs_colDisabledHighlight = 0xFFFF0000UL;
  COLOR wcs_colDisabledGlow = 0xFFFF3F3FUL;
  COLOR wcs_colMarkedBase = 0xFF0000BFUL;
  COLOR wcs_colMarkedHighlight = 0xFF0000FFUL;
  COLOR wcs_colMarkedGlow = 0xFF3F3FFFUL;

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
