#pragma once
// The record of the player's last pick-up: what was picked, when, and the
// amount summed over quick pick-ups of the same item. It draws nothing; the
// player code fills it and reads it.
//
//   piphe->ItemPicked("Shells", 10);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"

class CItemPickedHudElementParams : public CHudElementParams {
public:
  Ptr<CTextEffectConfiguration> iphep_ptfxcPickedItem;  // none by default

  CDataType *mdGetDataType(void) const override;
};

class CItemPickedHudElement : public CHudElement {
public:
  CString iphe_strLastPickedItem;
  Time iphe_tmLastItemPicked = Time{-100 * TIM_ONESECOND};
  SLONG iphe_slAccumulatedAmount = 0;

  CDataType *mdGetDataType(void) const override;

  // The pick-up now: the same name (ignoring case) within two seconds of
  // the last adds its amount, any other replaces the record; an empty name
  // changes nothing.
  void ItemPicked(const CString &strName, SLONG slAmount);

  void Reset(void) override;
  void Step(void) override;
  // Draws nothing; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
};
