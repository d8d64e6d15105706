// The shipped records of the ammunition list, the auto-aim marker and the
// blood spray.
#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Hud/Elements/Ammo/AmmoHudElement.h"
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultAmmoAndOverlaysParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  // Above the held weapon's ammunition at the bottom right, in icons of
  // half their size: the whole list stays right of the health and armour
  // bars and clear of the gauge under it.
  CAmmoHudElementParams *pahep = memNewTypedObject<CAmmoHudElementParams>(mdTypeOf<CAmmoHudElementParams>());
  pahep->hep_vPosition = Vector2f(632.0f, 414.0f);
  pahep->hep_fIconStretch = 0.5f;
  phed->hed_chepHudElementsParams.Add(pahep);
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CAutoAimHudElementParams>(mdTypeOf<CAutoAimHudElementParams>()));
  // The stains lie over the elements before them.
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CBloodSprayHudElementParams>(mdTypeOf<CBloodSprayHudElementParams>()));
}
