#pragma once
// The text a menu widget shows, with its font template and placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Text/TextDrawing.h"

class CMenuText {
public:
  // The key and the stored text ("RORUMenu.Back=Back" for a translated one).
  CTransString mtxt_strText;
  // The font template's name (menFindFontInstance).
  IDENT mtxt_idFontTemplate;
  ETextAlignHorizontal mtxt_taTextAlignH = GFU_TEXTALIGN_LEFT;
  ETextAlignVertical mtxt_taTextAlignV = GFU_TEXTALIGN_TOP;
  Vector2f mtxt_vTextOffset = Vector2f(0, 0);
  BOOL mtxt_bColonSuffix = FALSE;
  // Shown as stored even when it reads as a translation string: a text
  // from another machine is never looked up.
  BOOL mtxt_bLiteral = FALSE;

  // Empty, with the current palette's default font template (none while
  // there is no palette).
  CMenuText();

  const CString &GetStoredText(void) const { return mtxt_strText.ts_strValue; }
  // Keeps the key; only the text changes.
  void SetStoredText(const char *strText) { mtxt_strText.ts_strValue = strText != nullptr ? strText : ""; }
  // Both alignments; the offset goes back to (0, 0).
  void SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav);

  // The stored text, translated when asked for and it is a translation
  // string (and not literal), with ":" after it when the suffix is set.
  CString GetText(BOOL bTranslate) const;
  // The text as shown: GetText(TRUE).
  CString GetDisplayText(void) const { return GetText(TRUE); }
};
