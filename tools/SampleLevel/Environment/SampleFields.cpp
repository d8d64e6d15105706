#include "tools/SampleLevel/Environment/SampleFields.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Fields/BarrierFieldEntity.h"
#include "Game/Environment/Fields/ForceFieldEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

namespace {

// A thin upright wall of 1 x 1 m facing both ways along z, kept in the
// level's file; the barrier's stretch gives it its size.
CModelConfiguration *NewWallModel(CResourceFile *prf) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  phytMakeFloor(1, 1, 0.5f, 0.5f, 0.0f, av, att);
  // The floor faces up; stood up it faces +z, and the same triangles wound
  // the other way face -z.
  for (Vector3f &v : av) v = Vector3f(v.x, -v.z, 0.0f);
  const size_t ctTriangles = att.size();
  for (size_t i = 0; i < ctTriangles; i++) {
    SMeshTestTriangle tt = att[i];
    std::swap(tt.mtt_ai[1], tt.mtt_ai[2]);
    att.push_back(tt);
  }
  return smpNewCollisionMeshModel(prf, phytNewCollisionMesh(av, att));
}

}  // namespace

ULONG smpAddFields(CWorld *pwo, ULONG ulFirstID) {
  // Over the first crate (SampleProps.cpp): strong enough for the crate
  // against the world's gravity, slow enough to let it bob at the top.
  CForceFieldEntityProperties *pffp = new (mdTypeOf<CForceFieldEntityProperties>()) CForceFieldEntityProperties;
  pffp->ep_strName = "CrateLift";
  pffp->ep_fRelP = 90.0f;
  pffp->ep_fForce = 800.0f;
  pffp->ep_fFieldVelocity = 2.0f;
  // Narrow enough to leave the crates beside it alone.
  pffp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 0.7f, 3.0f, 0.7f);
  pffp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4.5f, 1.5f, -7.5f)));
  smpPlaceEntity<CForceFieldEntity>(pwo, pffp, ulFirstID);

  // Behind the crates, across the way to the far corner.
  CBarrierFieldProperties *pbfp = new (mdTypeOf<CBarrierFieldProperties>()) CBarrierFieldProperties;
  pbfp->ep_strName = "CrateBarrier";
  pbfp->ep_pmcModel = NewWallModel(pwo->GetFile());
  pbfp->ep_vStretch = Vector3f(4.0f, 2.0f, 1.0f);
  pbfp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4.8f, 1.0f, -10.0f)));
  smpPlaceEntity<CBarrierFieldEntity>(pwo, pbfp, ulFirstID + 1);
  return ulFirstID + 2;
}
