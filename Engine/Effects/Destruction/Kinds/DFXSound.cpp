#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/SoundEffectEntity.h"

void CDFXSound::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr || !pdep->dep_bFirstLoopInCascade) return;
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CSoundEffectProperties *psep = new (mdTypeOf<CSoundEffectProperties>()) CSoundEffectProperties;
    psep->SetPlacement(qvPlacement);
    psep->CreateEffectEntity(this);
    obDeleteObject(psep);
  });
}
