#pragma once
// One image in a widget box, fitted and aligned by its render mode, over an
// optional background fill and under an optional one-pixel frame. It fires
// "OnClick" on a left press and on the OK command (the mouse reaches it once
// a screen makes it focusable).

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/Widget.h"

enum ImageWidgetRenderMode : INDEX {
  IWRM_REPEAT = 0,
  IWRM_FIT_TO_WIDTH = 1,
  IWRM_FIT_TO_HEIGHT = 2,
  IWRM_STRETCH = 3,
  IWRM_FIT_INSIDE = 4,
  IWRM_FIT_COVER = 5,
};

class CImageWidget : public CWidget {
public:
  Ptr<CImageMatrix> wid_pimImage;
  // The widget's own matrix that SetTexture fills; not drawn by itself.
  Ptr<CImageMatrix> wid_pimHolder;
  GfuBlendType wid_btBlendType = GFU_BT_TRANSLUCENT;
  ImageWidgetRenderMode wid_iwrmRenderMode = IWRM_FIT_TO_HEIGHT;
  ETextAlignHorizontal wid_taAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  // Drawn only with a non-zero alpha byte.
  COLOR wid_colBcg = 0;
  COLOR wid_colRect = 0;

  // Not focusable; the palette's image colours.
  CImageWidget();
  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  void SetRenderMode(ImageWidgetRenderMode iwrm) { wid_iwrmRenderMode = iwrm; }
  void SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
    wid_taAlignH = tah;
    wid_taAlignV = tav;
  }
  // Shows the whole texture (null: none) through the widget's own matrix
  // in wid_pimHolder, made on first use (a replaced one followed first),
  // which wid_pimImage then refers to.
  void SetTexture(CTexture *ptx);

  // The image's box in pixels within a widget of the size (W x H) for an
  // image of the size (IW x IH), by the fitting modes and the alignments;
  // each computed side truncated toward zero. An image without size, and
  // the repeating and stretching modes, give the whole widget.
  static Box2l GetImageBox(const Vector2l &vWidget, const Vector2l &vImage, ImageWidgetRenderMode iwrm,
                           ETextAlignHorizontal tah, ETextAlignVertical tav);
};
