#pragma once
// A spinning wait symbol inside a widget box: as high as the box, at the
// texture's aspect, aligned in it. A hidden one restarts its rotation, so it
// starts at angle 0 when shown again.

#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/ActivityIndicator.h"
#include "Game/Menus/Framework/Widget.h"

class CInfiniteProgressBarWidget : public CWidget {
public:
  CInfiniteProgressBar wid_ipb;
  GfuBlendType wid_btBlendType = GFU_BT_TRANSLUCENT;
  ETextAlignHorizontal wid_taAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taAlignV = GFU_TEXTALIGN_MIDDLE;

  // Not focusable; the palette's image colours and its spinner texture.
  CInfiniteProgressBarWidget();
  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;
  // A hidden one restarts its rotation here too (hidden widgets are not
  // drawn).
  void Layout(void) override;

  // The symbol's box in pixels within a widget of the size (W x H) for a
  // texture of the size: H high, H x tw / th wide, placed by the
  // alignments. Empty for a texture without size.
  static Box2f GetSymbolBox(const Vector2f &vWidget, const Vector2f &vTexture, ETextAlignHorizontal tah,
                            ETextAlignVertical tav);
};
