#pragma once
// A picture that cross-fades into the next one: every picture shown is
// appended at opacity 0 and fades in over those before it, which go once a
// newer one covers them. An entry without a texture fades to the
// background colour.
//
//   piw2->PushImage(ptxNext);   // fades in from the next layout on

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"

class CDrawPort;
class CTexture;

struct SFadingImage {
  Ptr<CTexture> fi_ptxImage;
  // 0 ... 1.
  FLOAT fi_fOpacity = 0.0f;
};

class CImageWidget2 : public CWidget {
public:
  // Oldest first.
  CStaticStackArray<SFadingImage> wid_afiImages;
  COLOR wid_colBackground = 0xFF000000UL;
  // Opacity gained per second.
  FLOAT wid_fFadeSpeed = 2.0f;
  // Real time of the last fade step.
  Time wid_tmLastFadeUpdate;
  ImageWidgetRenderMode wid_iwrmRenderMode = IWRM_FIT_COVER;
  ETextAlignHorizontal wid_taAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taAlignV = GFU_TEXTALIGN_MIDDLE;

  // Not focusable.
  CImageWidget2();
  CDataType *mdGetDataType(void) const override;
  // Fades the pictures in by the time since the last layout and drops
  // those a run of opaque newer ones covers.
  void Layout(void) override;
  // The background, then every picture over the ones before it.
  void Render(CDrawPort *pdp) override;

  void SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
    wid_taAlignH = tah;
    wid_taAlignV = tav;
  }
  // Appends the picture (null: the background) at opacity 0, unless it is
  // the last one appended already (each followed to its replacement).
  void PushImage(CTexture *ptx);
};
