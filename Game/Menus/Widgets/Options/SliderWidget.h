#pragma once
// An option row that edits a number between a minimum and a maximum
// (volumes, sensitivities, gamma): a caption, then a bar filled up to the
// value. Left and right move it by a step, the mouse drags it; a linked
// console variable follows every change and is read back at each layout.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CSliderWidget : public CWidget {
public:
  CMenuText wid_mtxtWidgetText;
  Ptr<CImageMatrix> wid_pimFill;
  Ptr<CImageMatrix> wid_pimBorder;
  FLOAT wid_fValue = 0.0f;
  // The step of left and right.
  FLOAT wid_fStep = 1.0f;
  FLOAT wid_fMinValue = 0.0f;
  FLOAT wid_fMaxValue = 100.0f;
  // The caption's and the bar's parts of the widget, as fractions of its
  // box.
  Box2f wid_boxText = Box2f(0.0f, 0.0f, 0.5f, 1.0f);
  Box2f wid_boxSlider = Box2f(0.5f, 0.15f, 1.0f, 0.85f);
  // The caption's height in menu units, before the menu scale.
  FLOAT wid_fFontSize;

  // At 25, with the palette's images.
  CSliderWidget();
  CDataType *mdGetDataType(void) const override;
  void SetWidgetText(const char *strText, BOOL bColonSuffix) override {
    widSetCaption(wid_mtxtWidgetText, strText, bColonSuffix);
  }
  void Layout(void) override;
  void Render(CDrawPort *pdp) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;

  // A value outside the range (or not a number) trips the code guard and
  // changes nothing. Otherwise it is stored and, unless silent, written to
  // the linked variable, after which "OnChange" fires.
  void SetValue(FLOAT fValue, BOOL bSilent);
  // The range and the count of steps between its ends: the step is
  // (maximum - minimum) / count. A count below 1, ends that are no numbers or
  // a maximum not above the minimum trip the code guard and change nothing;
  // the value is brought into the new range quietly.
  void SetRange(FLOAT fMin, FLOAT fMax, INDEX ctSteps);
  // The caption ends at the start, the bar begins at the end (fractions of
  // the width); both 0 give a bar over the whole width.
  void SetSeparators(FLOAT fStart, FLOAT fEnd) {
    wid_boxText.x1 = fStart;
    wid_boxSlider.x0 = fEnd;
  }
  // The value brought into the range; the minimum while the range is empty
  // or the value is not a number.
  FLOAT ClampToRange(FLOAT fValue) const;
  // The value's place in the range, 0 to 1; 0 for an empty range.
  FLOAT GetFraction(void) const;
  // Sets the value from the pointer's x (pixels relative to the widget).
  void SetValueFromPointer(FLOAT fX);
  // The bar's span that the fill covers at 0 and at 1 (pixels in the
  // widget): the bar inset by the fill image's side borders.
  void GetFillSpan(SLONG &slLeft, SLONG &slRight) const;
  // The bar in pixels relative to the widget.
  Box2l GetBarBox(void) const;
};
