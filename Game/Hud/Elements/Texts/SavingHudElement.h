#pragma once
// The "Saving..." notice. The HUD's own pass never draws it (its step keeps
// it hidden); a caller that wants the notice calls its Render directly.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CSavingHudElementParams : public CHudElementParams {
public:
  CFontInstance shep_fiMessage;  // the program's default font instance when made

  CSavingHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CSavingHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override { he_bIsVisible = FALSE; }
  // The translated notice at the record's position in draw-port pixels in
  // its font, else at (50, 130) in the program's default font; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CSavingHudElementParams *GetParams(void) const;
};
