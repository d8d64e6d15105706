#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultBarsParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  // The boss's health at the top of the screen, below the weapons list and
  // the read-outs over it; the air left under water just below, so that
  // both read at once in a flooded boss room.
  CBossBarHudElementParams *pbbhep = memNewTypedObject<CBossBarHudElementParams>(mdTypeOf<CBossBarHudElementParams>());
  pbbhep->hep_vPosition = Vector2f(320.0f, 100.0f);
  phed->hed_chepHudElementsParams.Add(pbbhep);
  CAirBarHudElementParams *pabhep = memNewTypedObject<CAirBarHudElementParams>(mdTypeOf<CAirBarHudElementParams>());
  pabhep->hep_vPosition = Vector2f(320.0f, 145.0f);
  phed->hed_chepHudElementsParams.Add(pabhep);
}
