#pragma once
// A menu button: its text, an optional image before it, and the size of
// that content, by which the auxiliary button holder lays its buttons out.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/MenuText.h"

class CButtonWidget : public CWidget {
public:
  CMenuText wid_mtxtWidgetText;
  // The work area within the box (left, top, right, bottom fractions).
  FLOAT wid_afWorkArea[4] = {0, 0, 1, 1};
  Ptr<CImageMatrix> wid_pimImage;
  Ptr<CImageMatrix> wid_pimBorder;
  // The largest font size in pixels at menu scale 1.
  FLOAT wid_fFontSize = 24.0f;
  // The gap between the image and the text (menu units).
  FLOAT wid_fImageTextOffset = 0.0f;
  // Who hears the button's events, its sound and whether it takes double
  // clicks.
  CBaseMenuEventCallback *wid_mpEventTarget = nullptr;
  CString wid_mcSound;
  BOOL wid_bDoubleClicks = FALSE;

  CDataType *mdGetDataType(void) const override;

  // The width and height of the text and the image, in unscaled menu units:
  // the text at the button's height, or at wid_fFontSize when the button is
  // taller; the image as high as the button, at its aspect. The button's
  // height is that of its pixel box in its parent.
  Vector2f MeasureContent(void);
};
