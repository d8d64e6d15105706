/*
 * Builds a slab that shuttles between two markers. Three property objects are filled and linked by
 * pointers first, then an entity is created for each, and only then is each entity given its
 * properties again to resolve the links. The properties are temporary and are deleted at the end,
 * while the entities stay in the world.
 */
#include "tools/SampleLevel/Mechanisms/SampleMovingBrush.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

// Left of the start and 3 m up, out of everybody's way.
static const Vector3f smp_vBrushFrom(-6.0f, 3.0f, -3.0f);
static const Vector3f smp_vBrushTo(-6.0f, 3.0f, -5.0f);
static const Vector3f smp_vBrushSize(1.0f, 1.0f, 0.2f);

CVQ1MovingBrushEntity *smpAddMovingBrush(CWorld *pwo, ULONG ulFirstEntityID) {
  ULONG ulID = ulFirstEntityID;
  auto *pmpFrom = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  auto *pmpTo = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  pmpFrom->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushFrom));
  pmpTo->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushTo));
  // The markers target each other, so the path has no end: from, to, from and so on.
  pmpFrom->ep_hepTarget = pmpTo;
  pmpTo->ep_hepTarget = pmpFrom;
  auto *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
  pbp->ep_strName = "MovingSlab";
  pbp->ep_pmcModel = smpNewBoxMeshModel(pwo->GetFile(), smp_vBrushSize, SMT_METAL);
  // The brush starts at the marker it targets first. The ends are 2 m apart in z, so at speed 2 a
  // crossing takes about a second.
  pbp->ep_hepTarget = pmpFrom;
  pbp->ep_bAutoStart = TRUE;
  pbp->ep_fSpeed = 2.0f;
  pbp->ep_fWaitTime = 1.0f;
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vBrushFrom));

  smpCreateLinkedEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, "SlabFrom", pmpFrom);
  smpCreateLinkedEntity<CVQ1MovingBrushMarkerEntity>(pwo, ulID++, "SlabTo", pmpTo);
  CVQ1MovingBrushEntity *pen = smpCreateLinkedEntity<CVQ1MovingBrushEntity>(pwo, ulID++, "MovingSlab", pbp);
  // Linked once all three exist, as a loaded level links them.
  const std::vector<CEntityProperties *> apep = {pmpFrom, pmpTo, pbp};
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  for (CEntityProperties *pep : apep) {
    // The link to the entity is cleared before the properties go; until here the loop above needed
    // it.
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  return pen;
}
