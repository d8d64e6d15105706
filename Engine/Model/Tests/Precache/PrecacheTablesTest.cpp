// Flattening a mesh drawn by a model instance into the precache tables.
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

TEST(PrecacheTables, AMeshBecomesAModelRecordAfterTheRecordThatIsNeverDrawn) {
  rttDeclareCore("Engine");
  // The expectations below rest on this default mesh having a single LOD with one surface.
  Ptr<CMesh> pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelInstance mi;
  mdlClearPrecache();
  SModelPrecache &mp = mdlGetPrecache();
  ASSERT_EQ(mp.mp_apmModels.Count(), 1);
  EXPECT_EQ(mp.mp_apmModels[0].pm_ctMeshes, 0);

  // Rows of three axes and a translation, so this places the model at (5, 6, 7) unrotated.
  const Matrix34f mAt(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7);
  EXPECT_EQ(mdlPrecacheModelData(&mi, mAt, pmesh, 9), 1);  // the LOD is clamped to the mesh's
  // A null mesh still takes a record, index 2, but one with no meshes.
  EXPECT_EQ(mdlPrecacheModelData(&mi, mAt, nullptr, 0), 2);
  ASSERT_EQ(mp.mp_apmModels.Count(), 3);
  const SPrecachedModel &pm = mp.mp_apmModels[1];
  EXPECT_EQ(pm.pm_pmiInstance, &mi);
  EXPECT_EQ(pm.pm_mPlacement, mAt);
  EXPECT_FALSE(pm.pm_bDeformed);
  ASSERT_EQ(pm.pm_ctMeshes, 1);
  // Records refer to their parts by first index and count into shared tables: model to meshes
  // here, mesh to surfaces below.
  const SPrecachedMesh &pme = mp.mp_apmeMeshes[pm.pm_iFirstMesh];
  EXPECT_EQ(pme.pme_prmMesh, pmesh->GetRenderMesh());
  EXPECT_EQ(pme.pme_iLOD, 0);
  EXPECT_EQ(pme.pme_fFade, 1.0f);
  ASSERT_EQ(pme.pme_ctSurfaces, 1);
  const SPrecachedSurface &psu = mp.mp_apsuSurfaces[pme.pme_iFirstSurface];
  EXPECT_EQ(psu.psu_prmsSurface, &pmesh->GetRenderSurface(0, 0));
  EXPECT_EQ(psu.psu_pmtrMaterial, pmesh->GetRenderSurface(0, 0).GetShaderPreset());
  EXPECT_EQ(mp.mp_apmModels[2].pm_ctMeshes, 0);

  // Clearing empties the surfaces but leaves one model record, so the next model gets index 1
  // again.
  mdlClearPrecache();
  EXPECT_EQ(mp.mp_apmModels.Count(), 1);
  EXPECT_EQ(mp.mp_apsuSurfaces.Count(), 0);
}
