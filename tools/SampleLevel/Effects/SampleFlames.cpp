#include "tools/SampleLevel/Effects/SampleFlames.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Environment/Effects/VQ1EffectMarkerEntity.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include <vector>

namespace {

// Behind and left of the start, out of the player's first view.
const Vector3f smp_vBeacon(-6.0f, 3.0f, 12.0f);

template<class E> E *NewFlameSampleEntity(CWorld *pwo, ULONG ulID, const char *strName, CEntityProperties *pep) {
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulID;
  pep->ep_ulEntityID = ulID;
  pep->ep_penEntity = pen;
  pep->ep_strName = strName;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  return pen;
}

}  // namespace

ULONG smpAddFlames(CWorld *pwo, ULONG ulFirstID) {
  ULONG ulID = ulFirstID;
  std::vector<CEntityProperties *> apep;
  // Standing where it is put, without a body; hidden on the marker's
  // command, which is synced to clients.
  auto *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel =
    smpNewPrimitiveModel(pwo->GetFile(), "Beacon", CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f), 0.0f, SMT_LAMP);
  psmp->ep_bControlByMacro = TRUE;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBeacon));
  NewFlameSampleEntity<CStaticModelEntity>(pwo, ulID++, "SampleBeacon", psmp);
  apep.push_back(psmp);

  auto *pemp = new (mdTypeOf<CVQ1EffectMarkerProperties>()) CVQ1EffectMarkerProperties;
  pemp->ep_emtType = EMT_HIDE_ENTITY;
  pemp->ep_hepTarget = psmp;
  pemp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBeacon + Vector3f(0, 1, 0)));
  NewFlameSampleEntity<CVQ1EffectMarkerEntity>(pwo, ulID++, "SampleHideBeacon", pemp);
  apep.push_back(pemp);

  // A 2 m box on the floor under the beacon.
  auto *pdcp = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
  pdcp->ep_fWidth = 2.0f;
  pdcp->ep_fHeight = 2.0f;
  pdcp->ep_hepTarget1 = pemp;
  pdcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(smp_vBeacon.x - 1.0f, 0.0f, smp_vBeacon.z - 1.0f)));
  NewFlameSampleEntity<CVQ1DoorControllerEntity>(pwo, ulID++, "SampleBeaconTrigger", pdcp);
  apep.push_back(pdcp);

  // Linked once all exist, as a loaded level links them.
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  return ulID;
}
