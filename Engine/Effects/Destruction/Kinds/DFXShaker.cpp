#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/ShakerEffectEntity.h"

void CDFXShaker::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
    psep->SetPlacement(qvPlacement);
    psep->CreateEffectEntity(this);
    obDeleteObject(psep);
  });
}
