#pragma once
// The HUD parameter database from outside bytes, for the fuzz entry point
// and the test that runs its seeds: the bytes are read as a metadata file of
// the database, which is then held as the game's database; a HUD makes its
// elements from it and runs one frame pass (plain and over a camera) and the
// view pass on the dummy device. Whatever the bytes, the HUD keeps at most
// one element per record, every element joined the HUD, and the HUD's scale
// stays a finite factor above 0.

#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Messages/OrvantaSimpleHudElement.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/GfxDevice.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// Runs the bytes; FALSE when they hold no HUD parameter database.
inline BOOL hudFuzzParamsDatabase(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CHudElementsParamsDatabase> phed(filFuzzReadObject<CHudElementsParamsDatabase>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (phed.Get() == nullptr) return FALSE;
  Ptr<CHudElementsParamsDatabase> phedBefore(hudGetElementsParamsDatabase());
  hudSetElementsParamsDatabase(phed.Get());
  {
    SFuzzDummyDevice fdd;

    CHUD *phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
    phud->CreateElements();
    FUZZ_CHECK(phud->hud_cheHudElements.Count() <= phed->hed_chepHudElementsParams.Count());
    for (INDEX i = 0; i < phud->hud_cheHudElements.Count(); i++) {
      FUZZ_CHECK(phud->hud_cheHudElements[i]->he_hhud.Get() == phud);
  }
  const FLOAT fScale = hudGetScale();
  FUZZ_CHECK(std::isfinite(fScale) && fScale > 0.0f);
  phud->Render(FALSE, 1.0f);
  phud->Render(TRUE, 4.0f / 3.0f);
  phud->RenderInView(TRUE);
  phud->ReapplyParams();
  obDeleteObject(phud);

  }
  hudSetElementsParamsDatabase(phedBefore.Get());
  return TRUE;
}

// The seed: the default records, the assistant-count gauge's, a
// resolution-scale graph and a record of the record base, which makes no
// element.
inline std::string hudParamsDatabaseSeed(void) {
  Ptr<CHudElementsParamsDatabase> phed(hudNewDefaultElementsParamsDatabase());
  const Vector2f avPoints[] = {Vector2f(480.0f, 1.0f), Vector2f(1080.0f, 1.5f)};
  if (phed->hed_pgrResolutionScaleGraph != nullptr) grDeleteGraph(phed->hed_pgrResolutionScaleGraph);
  phed->hed_pgrResolutionScaleGraph = grNewGraph<CLinearGraph>(avPoints, (INDEX)2);
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<COrvantaSimpleHudElementParams>(mdTypeOf<COrvantaSimpleHudElementParams>()));
  phed->hed_chepHudElementsParams.Add(memNewTypedObject<CHudElementParams>(mdTypeOf<CHudElementParams>()));
  return filFuzzObjectBytes(mdTypeOf<CHudElementsParamsDatabase>(), phed.Get());
}
