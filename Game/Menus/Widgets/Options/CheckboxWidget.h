#pragma once
// An option row that toggles a boolean: a caption, then a square box that
// shows a mark while checked. OK or a click on the focused row toggles it;
// a linked console variable gets "1" or "0" and is read back at each layout.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CCheckboxWidget : public CWidget {
public:
  CMenuText wid_mtxtWidgetText;
  Ptr<CImageMatrix> wid_pimFill;
  Ptr<CImageMatrix> wid_pimBorder;
  // Fractions of the width: the caption ends at the start, the box begins
  // at the end.
  FLOAT wid_fSeparatorStart = 0.5f;
  FLOAT wid_fSeparatorEnd = 0.5f;
  // The caption's height in menu units, before the menu scale.
  FLOAT wid_fFontSize;
  BOOL wid_bChecked = FALSE;

  // With the palette's images.
  CCheckboxWidget();
  CDataType *mdGetDataType(void) const override;
  void SetWidgetText(const char *strText, BOOL bColonSuffix) override {
    widSetCaption(wid_mtxtWidgetText, strText, bColonSuffix);
  }
  void Layout(void) override;
  void Render(CDrawPort *pdp) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;

  void SetSeparators(FLOAT fStart, FLOAT fEnd) {
    wid_fSeparatorStart = fStart;
    wid_fSeparatorEnd = fEnd;
  }
  // Stores the state; unless silent, the linked variable gets "1" or "0",
  // the command's sound plays (none for MC_NONE) and "OnChange" fires.
  void SetChecked(BOOL bChecked, BOOL bSilent, INDEX iSoundCommand);
  // Flips the state as the user does: variable, OK sound, "OnChange".
  void Toggle(void);
  // The square box in pixels relative to the widget.
  Box2l GetBoxBox(void) const;
  // Where a click toggles: from the caption's left edge to the box's right
  // edge, over the box's height (pixels relative to the widget).
  Box2f GetClickArea(void) const;
};
