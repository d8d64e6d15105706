#pragma once
// The text a menu widget shows, with its font and placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Text/TextDrawing.h"

class CMenuText {
public:
  CString mtxt_strText;
  // The menu font instance's name (menFindFontInstance).
  CString mtxt_idFontTemplate;
  ETextAlignHorizontal mtxt_taTextAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical mtxt_taTextAlignV = GFU_TEXTALIGN_MIDDLE;
  Vector2f mtxt_vTextOffset = Vector2f(0, 0);
  BOOL mtxt_bColonSuffix = FALSE;

  // The text as shown: translated, with ":" when the suffix is asked for.
  CString GetDisplayText(void) const;
};
