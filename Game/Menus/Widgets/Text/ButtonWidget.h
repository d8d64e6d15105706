#pragma once
// A menu button: a caption with an optional image before it and a border
// over it. A click or MC_OK fires "OnClick" on the screen or on an explicit
// target, then plays the button's command sound. The content size is what
// the auxiliary button holder lays its buttons out by.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CButtonWidget : public CWidget {
public:
  CMenuText wid_mtxtWidgetText;  // centre and middle aligned
  // Where the caption's area starts and ends, as fractions of the width
  // (without an image).
  FLOAT wid_afWorkArea[2] = {0, 1};
  Ptr<CImageMatrix> wid_pimImage;   // drawn before the caption
  Ptr<CImageMatrix> wid_pimBorder;  // drawn over the whole button
  // Before the menu scale; the palette's large size.
  FLOAT wid_fFontSize = 40.0f;
  // The gap in pixels between the image and the caption.
  FLOAT wid_fImageTextOffset = 10.0f;
  // When it holds an object, "<identifier>_OnClick" is called on it in
  // place of the screen's handler.
  CMetaPointer wid_mpEventTarget;
  // The command whose menu sound a click plays (MC_NONE: none).
  MenuCommand wid_mcSound = MC_OK;
  // A markable button needs a double click.
  BOOL wid_bDoubleClicks = TRUE;

  // Focusable; the palette's large font size.
  CButtonWidget();
  CDataType *mdGetDataType(void) const override;

  void Render(CDrawPort *pdp) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // The caption's key and text.
  void SetText(const char *strLocalised);
  void SetImage(CImageMatrix *pim) { wid_pimImage = pim; }
  void SetBorder(CImageMatrix *pim) { wid_pimBorder = pim; }
  void SetFontSize(FLOAT fSize) { wid_fFontSize = fSize; }
  FLOAT GetImageTextOffset(void) const { return wid_fImageTextOffset; }
  // Both alignments of the caption; its offset goes back to (0, 0).
  void SetTextAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav);
  // The command whose sound a click plays.
  void SetSound(MenuCommand mc) { wid_mcSound = mc; }
  // The caption as shown.
  CString GetTitleText(void) const { return wid_mtxtWidgetText.GetDisplayText(); }
  // What a click does: the target's or the screen's "OnClick", then the
  // command sound.
  void Act(void);

  // The width and height of the text and the image, in unscaled menu units:
  // the text at the button's height, or at wid_fFontSize when the button is
  // taller; the image as high as the button, at its aspect. The button's
  // height is that of its pixel box in its parent.
  Vector2f MeasureContent(void);
};

// The screens' callback that numbers a button: the object must be the
// screen and the widget a button, whose caption becomes the number ("%1");
// else the code guard reports (once) and nothing changes.
void menSetButtonNumber(const CMenuScreen *pmsScreen, const CMetaPointer &mpObject, CWidget *pwid, INDEX iNumber);
