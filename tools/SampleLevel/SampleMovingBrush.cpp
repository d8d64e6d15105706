/*
 * Builds a slab that shuttles between two markers. The three properties objects are linked through
 * their targets, and each is bound to its entity in NewBrushEntity, so a target can be followed
 * from properties to entity. All three entities are created first, then all are updated, and only
 * then are the properties deleted; this order keeps each target available while the links are
 * made.
 */
#include "tools/SampleLevel/SampleMovingBrush.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

// Left of the start and 3 m up, out of everybody's way.
static const Vector3f smp_vBrushFrom(-6.0f, 3.0f, -3.0f);
// This is 2 m from the start along z, which at a speed of 2 takes about one second per trip.
static const Vector3f smp_vBrushTo(-6.0f, 3.0f, -5.0f);
static const Vector3f smp_vBrushSize(1.0f, 1.0f, 0.2f);

// The unit cube stretched to the slab, kept in the level's file.
static CModelConfiguration *NewSlabModel(CResourceFile *prf) {
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(Box3f(smp_vBrushSize * -0.5f, smp_vBrushSize * 0.5f));
  prf->AssignResourceID(pmesh, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// Leaves the properties alive, since other entities' properties still refer to them;
// smpAddMovingBrush deletes them at the end.
template<class E> static E *NewBrushEntity(CWorld *pwo, ULONG ulID, const char *strName, CEntityProperties *pep) {
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulID;
  pep->ep_ulEntityID = ulID;
  pep->ep_penEntity = pen;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  return pen;
}

CVQ1MovingBrushEntity *smpAddMovingBrush(CWorld *pwo, ULONG ulFirstEntityID) {
  ULONG ulID = ulFirstEntityID;
  auto *pmpFrom = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  auto *pmpTo = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  pmpFrom->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushFrom));
  pmpTo->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushTo));
  // The markers target each other, so the path is a loop with no last stop.
  pmpFrom->ep_hepTarget = pmpTo;
  pmpTo->ep_hepTarget = pmpFrom;
  auto *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
  pbp->ep_strName = "MovingSlab";
  pbp->ep_pmcModel = NewSlabModel(pwo->GetFile());
  pbp->ep_hepTarget = pmpFrom;
  pbp->ep_bAutoStart = TRUE;
  pbp->ep_fSpeed = 2.0f;
  pbp->ep_fWaitTime = 1.0f;
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushFrom));

  NewBrushEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, "SlabFrom", pmpFrom);
  NewBrushEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, "SlabTo", pmpTo);
  CVQ1MovingBrushEntity *pen = NewBrushEntity<CVQ1MovingBrushEntity>(pwo, ulID++, "MovingSlab", pbp);
  // Linked once all three exist, as a loaded level links them.
  const std::vector<CEntityProperties *> apep = {pmpFrom, pmpTo, pbp};
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  for (CEntityProperties *pep : apep) {
    // The entity outlives its properties, so the link is cut before the delete. This cannot move
    // into the loop above: updating SlabTo still needs SlabFrom's properties.
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  return pen;
}
