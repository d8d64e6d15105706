/*
 * Adds an analyser record with its default values to the database; without a database it does
 * nothing.
 */
#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultAnalyzerParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  phed->hed_chepHudElementsParams.Add(memNewTypedObject<CAnalyzeObjectParams>(mdTypeOf<CAnalyzeObjectParams>()));
}
