#pragma once
// A seed of the HUD parameter database fuzz entry that holds the records of
// the ammunition list, the auto-aim marker and the blood spray, each with
// numbers of its own, so that damage reaches every one of their members.

#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Ammo/AmmoHudElement.h"
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <string>

inline std::string hudAmmoAndOverlaysSeed(void) {
  Ptr<CHudElementsParamsDatabase> phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  CAmmoHudElementParams *pahep = memNewTypedObject<CAmmoHudElementParams>(mdTypeOf<CAmmoHudElementParams>());
  pahep->hep_rheRender = RHE_ALWAYS;
  pahep->hep_vPosition = Vector2f(612.5f, 401.25f);
  pahep->hep_fIconStretch = 0.625f;
  pahep->hep_vFilterMargins = Vector2f(3.5f, 2.75f);
  pahep->hep_fIconBarSpacing = 1.375f;
  pahep->hep_fBarWidth = 2.875f;
  phed->hed_chepHudElementsParams.Add(pahep);
  CAutoAimHudElementParams *paahep =
    memNewTypedObject<CAutoAimHudElementParams>(mdTypeOf<CAutoAimHudElementParams>());
  paahep->hep_rheRender = RHE_ALWAYS;
  phed->hed_chepHudElementsParams.Add(paahep);
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CBloodSprayHudElementParams>(mdTypeOf<CBloodSprayHudElementParams>()));
  return filFuzzObjectBytes(mdTypeOf<CHudElementsParamsDatabase>(), phed.Get());
}
