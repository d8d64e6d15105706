#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultPlayerListParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  // The compact list hangs from the top right corner, below the read-outs
  // there and right of the weapons list and the boss bar.
  CPlayerListHudElementParams *pplhep =
    memNewTypedObject<CPlayerListHudElementParams>(mdTypeOf<CPlayerListHudElementParams>());
  pplhep->hep_vPosition = Vector2f(632.0f, 60.0f);
  phed->hed_chepHudElementsParams.Add(pplhep);
}
