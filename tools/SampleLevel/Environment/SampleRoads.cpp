#include "tools/SampleLevel/Environment/SampleRoads.h"
#include "Game/Environment/Roads/RoadEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <vector>

namespace {

// The floor: the static model whose box is the widest.
CStaticModelEntity *FindFloor(CWorld *pwo) {
  CStaticModelEntity *penFloor = nullptr;
  FLOAT fWidest = 0.0f;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CStaticModelEntity *pen = dynamic_cast<CStaticModelEntity *>(pwo->wo_cenEntities[i]);
    CModelRenderable *pmr = pen != nullptr ? pen->GetModelRenderable() : nullptr;
    if (pmr == nullptr) continue;
    const FLOAT fWidth = pmr->GetBoundingBoxAbs().Size().x;
    if (fWidth > fWidest) {
      fWidest = fWidth;
      penFloor = pen;
    }
  }
  return penFloor;
}

QuatVect Facing(const Vector3f &vPosition, FLOAT fHeading) {
  return QuatVect(Quaternion(0.0f, std::sin(fHeading * 0.5f), 0.0f, std::cos(fHeading * 0.5f)), vPosition);
}

// An entity of the properties with the ID, made as the world would make it.
template<class TEntity> TEntity *AddEntity(CWorld *pwo, CEntityProperties *pep, ULONG ulEntityID) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = pep->ep_strName;
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pep->ep_penEntity = pen;
  pen->OnCreate(pep);
  return pen;
}

}  // namespace

ULONG smpAddRoad(CWorld *pwo, ULONG ulFirstID) {
  CStaticModelEntity *penFloor = FindFloor(pwo);
  if (penFloor == nullptr) return ulFirstID;
  // The floor's own properties are gone (the file keeps live entities):
  // a stand-in names its entity as the road's target while the road is laid.
  CBaseProperties *pepFloor = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
  pepFloor->ep_penEntity = penFloor;
  CDecalConfig *pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pwo->GetFile()->AssignResourceID(pdc, -1);

  // From 6 m right of "Start" 8 m back, bending to the right.
  CRoadProperties *prp = new (mdTypeOf<CRoadProperties>()) CRoadProperties;
  prp->ep_strName = "SampleRoad";
  prp->SetPlacement(Facing(Vector3f(6.0f, 0.0f, 8.0f), 0.0f));
  prp->ep_fWidth = 3.0f;
  prp->ep_fTangentLength = 6.0f;
  prp->ep_pepGlueTarget = pepFloor;
  prp->ep_pdcDecal = pdc;
  const Vector3f avMarkers[3] = {Vector3f(6.0f, 0.0f, 2.0f), Vector3f(10.0f, 0.0f, -2.0f), Vector3f(16.0f, 0.0f, -2.0f)};
  const FLOAT afHeadings[3] = {0.0f, -0.7853982f, -1.5707964f};
  std::vector<CRoadMarkerProperties *> aprmp;
  for (INDEX i = 0; i < 3; i++) {
    CRoadMarkerProperties *prmp = new (mdTypeOf<CRoadMarkerProperties>()) CRoadMarkerProperties;
    prmp->ep_strName = "SampleRoadMarker";
    prmp->SetPlacement(Facing(avMarkers[i], afHeadings[i]));
    prmp->ep_fTangentLength = 6.0f;
    if (!aprmp.empty()) aprmp.back()->ep_hepNextMarker = prmp->GetHandle();
    aprmp.push_back(prmp);
  }
  aprmp[1]->ep_fWidthOverride = 4.0f;
  prp->ep_hepRoadMarker = aprmp[0]->GetHandle();

  CRoadEntity *penRoad = AddEntity<CRoadEntity>(pwo, prp, ulFirstID);
  for (INDEX i = 0; i < 3; i++) AddEntity<CRoadMarkerEntity>(pwo, aprmp[i], ulFirstID + 1 + i);
  for (INDEX i = 0; i < 3; i++) aprmp[i]->ep_penEntity->OnUpdateProperties(aprmp[i]);
  // The entities stay; what they were made from goes.
  for (CRoadMarkerProperties *prmp : aprmp) {
    prmp->ep_penEntity = nullptr;
    obDeleteObject(prmp);
  }
  (void)penRoad;
  prp->ep_penEntity = nullptr;
  obDeleteObject(prp);
  pepFloor->ep_penEntity = nullptr;
  obDeleteObject(pepFloor);
  return ulFirstID + 4;
}
