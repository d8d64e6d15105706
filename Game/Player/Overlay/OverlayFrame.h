#pragma once
// What the player's overlays draw in one frame, as records: texts at their
// top-left corner with their measured size, and filled boxes. The overlay
// code adds records and draws them in the order they were added, so the
// records of a frame can also be read back.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <vector>

class CDrawPort;

enum OverlayItemKind : INDEX {
  OIK_TEXT = 0,
  OIK_BOX = 1,
};

struct SOverlayItem {
  OverlayItemKind oi_oik = OIK_TEXT;
  CString oi_strText;
  Vector2f oi_vPos{0, 0};   // top-left corner
  Vector2f oi_vSize{0, 0};  // measured text, or the box
  COLOR oi_col = 0xFFFFFFFFUL;
  CFontInstance oi_fi;      // the text's font
};

class COverlayFrame {
public:
  FLOAT of_fWidth = 0.0f;
  FLOAT of_fHeight = 0.0f;
  // The margins of the profile's safe area on each side.
  FLOAT of_fSafeMarginX = 0.0f;
  FLOAT of_fSafeMarginY = 0.0f;
  // The standard HUD text style; without a font texts measure 0 x 0.
  CFontInstance of_fiHudText;
  std::vector<SOverlayItem> of_aoiItems;

  // The canvas of the draw port with the profile's safe area; a null draw
  // port gives a frame of 0 x 0.
  void SetCanvas(CDrawPort *pdp);
  Vector2f MeasureText(const CString &strText, const CFontInstance &fi) const;
  // Adds a text measured with the font and placed by its measured size.
  template<class FPlace>
  SOverlayItem &AddText(const CString &strText, const CFontInstance &fi, COLOR col, FPlace fPlace) {
    SOverlayItem &oi = of_aoiItems.emplace_back();
    oi.oi_oik = OIK_TEXT;
    oi.oi_strText = strText;
    oi.oi_fi = fi;
    oi.oi_col = col;
    oi.oi_vSize = MeasureText(strText, fi);
    oi.oi_vPos = fPlace(oi.oi_vSize);
    return oi;
  }
  SOverlayItem &AddBox(const Vector2f &vPos, const Vector2f &vSize, COLOR col);
  // Draws the records from the index on into the current draw port.
  void Draw(INDEX iFirst) const;
};
