// Choosing a render mesh's LOD by distance, and a configuration's meshes.
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

CMesh *lodNewMeshWithDistances(std::initializer_list<FLOAT> afMax) {
  CMesh *pmesh = mdlNewMesh();
  pmesh->NewLODs((INDEX)afMax.size());
  INDEX i = 0;
  for (FLOAT f : afMax) pmesh->NewSurfaces(i++, 0, f, Box3f::Empty());
  return pmesh;
}

// A mesh a reload has replaced by another.
class CLodReplacedMesh : public CMesh {
public:
  Ptr<CMesh> lrm_pmeshSuccessor;
  CSmartObject *Resolve(void) override { return lrm_pmeshSuccessor.Get(); }
};

}  // namespace

TEST(MeshLOD, TheSmallestMaximumAboveTheDistanceWinsAndTheLaterOfEqualOnes) {
  rttDeclareCore("Engine");
  Ptr<CMesh> pmesh = lodNewMeshWithDistances({10.0f, 50.0f, 50.0f});
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  EXPECT_EQ(rm.FindLOD(20.0f), &rm.rm_aMeshLODs[2]);
  EXPECT_EQ(rm.FindLOD(5.0f), &rm.rm_aMeshLODs[0]);
  EXPECT_EQ(rm.FindLOD(10.0f), &rm.rm_aMeshLODs[2]);  // the maximum must lie above
  EXPECT_EQ(rm.FindLOD(60.0f), nullptr);
  EXPECT_EQ(rm.FindLOD(std::numeric_limits<FLOAT>::quiet_NaN()), nullptr);
  // The precache's choice: the first in order above the distance, else the last.
  EXPECT_EQ(rm.FindLODIndex(20.0f), 1);
  EXPECT_EQ(rm.FindLODIndex(60.0f), 2);
  EXPECT_EQ(rm.FindLODIndex(5.0f), 0);
  EXPECT_EQ(CRenderMesh().FindLODIndex(0.0f), -1);

  // Order does not matter; an unlimited LOD serves every distance below it.
  Ptr<CMesh> pmesh2 = lodNewMeshWithDistances({3.0e38f, 25.0f});
  CRenderMesh &rm2 = *pmesh2->GetRenderMesh();
  EXPECT_EQ(rm2.FindLOD(20.0f), &rm2.rm_aMeshLODs[1]);
  EXPECT_EQ(rm2.FindLOD(1000.0f), &rm2.rm_aMeshLODs[0]);
  EXPECT_EQ(CRenderMesh().FindLOD(0.0f), nullptr);
}

TEST(MeshLOD, ConfigurationMeshesFollowAReloadAndRefuseIndicesOutside) {
  rttDeclareCore("Engine");
  Ptr<CMesh> pmeshNew = lodNewMeshWithDistances({1.0f});
  CLodReplacedMesh *pmeshOld = new (mdTypeOf<CMesh>()) CLodReplacedMesh;
  pmeshOld->lrm_pmeshSuccessor = pmeshNew;
  CModelConfiguration mc;
  mc.AddMesh(pmeshOld);
  ASSERT_EQ(mc.mc_amshMeshes.Count(), 1);
  EXPECT_EQ(mc.mc_amshMeshes[0].mshi_idName, IDENT("Unnamed"));
  EXPECT_FALSE(mc.mc_amshMeshes[0].mshi_bHidden);
  EXPECT_EQ(mc.GetMesh(0), pmeshOld);
  pmeshOld->so_ulFlags |= SOF_REPLACED;
  EXPECT_EQ(mc.GetMesh(0), pmeshNew.Get());
  EXPECT_EQ(mc.GetMesh(1), nullptr);
  EXPECT_EQ(mc.GetMesh(-1), nullptr);
}
