// Instancing keys of model renderables: what must draw alone (key 0), what
// tells copies apart, and the shadow key that ignores lights and modifiers.
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelInstancing.h"
#include "Engine/Rendering/RenCmds/ObjRenCmd.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <functional>
#include <deque>
#include <vector>

namespace {

class ModelInstancingKey : public testing::Test {
protected:
  std::vector<Ptr<CMesh>> mik_apmesh;
  std::deque<CModelConfiguration> mik_amc;
  std::deque<CModelRenderable> mik_amr;
  CModelConfiguration *mik_pmc = nullptr;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    mik_pmc = Configuration(Mesh(TRUE));
  }
  // A cube mesh whose one level may be instanced or not.
  CMesh *Mesh(BOOL bInstancing) {
    CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
    CRenderMeshLOD &rml = pmesh->GetRenderMesh()->rm_aMeshLODs[0];
    rml.rml_ulFlags = (MeshLODFlags)(bInstancing ? (rml.rml_ulFlags | RMLODF_INSTANCING)
                                                 : (rml.rml_ulFlags & ~RMLODF_INSTANCING));
    mik_apmesh.push_back(pmesh);
    return pmesh;
  }
  CModelConfiguration *Configuration(CMesh *pmesh) {
    CModelConfiguration &mc = mik_amc.emplace_back();
    mc.AddMesh(pmesh);
    return &mc;
  }
  CModelRenderable *Model(CModelConfiguration *pmc = nullptr) {
    CModelRenderable &mr = mik_amr.emplace_back();
    mr.SetModelConfiguration(pmc != nullptr ? pmc : mik_pmc);
    return &mr;
  }
  static ULONG Key(CModelRenderable *pmr, BOOL bShadow = FALSE, INDEX iFog = -1) {
    CObjRenCmd orc;
    orc.rc_fKindValue = 5.0f;
    orc.SetFogIndex(iFog);
    return pmr->GetInstancingKey(&orc, bShadow);
  }
};

}  // namespace

TEST_F(ModelInstancingKey, ModelsThatCannotShareADrawGetKeyZero) {
  CModelRenderable *pmrBase = Model();
  ASSERT_NE(Key(pmrBase), 0u);
  ASSERT_EQ(Key(Model()), Key(pmrBase));
  struct SCase {
    const char *c_strName;
    std::function<void(CModelRenderable &)> c_fMake;
  } acCases[] = {
    {"animated", [](CModelRenderable &mr) { mr.GetModelInstance()->mi_aqAnimQueue.aq_paqi->aq_aplLists.Push(); }},
    {"with decals",
     [](CModelRenderable &mr) {
       CModelDecalHolder *pmdh = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
       pmdh->mdh_ctTriangles = 3;
       mr.GetModelInstance()->mi_pmdhDecals = pmdh;
     }},
    {"two mesh instances",
     [this](CModelRenderable &mr) {
       CModelConfiguration *pmc = Configuration(Mesh(TRUE));
       pmc->AddMesh(Mesh(TRUE));
       mr.SetModelConfiguration(pmc);
     }},
    {"fading", [](CModelRenderable &mr) { mr.mr_fFadeFactor = 0.5f; }},
    {"inside its fade band",
     [](CModelRenderable &mr) {
       mr.mr_fMaxDistance = 10.0f;
       mr.mr_fFadeLength = 8.0f;
     }},
    {"a level without instancing", [this](CModelRenderable &mr) { mr.SetModelConfiguration(Configuration(Mesh(FALSE))); }},
  };
  for (SCase &c : acCases) {
    CModelRenderable *pmr = Model();
    c.c_fMake(*pmr);
    EXPECT_EQ(Key(pmr), 0u) << c.c_strName;
    EXPECT_EQ(Key(pmr, TRUE), 0u) << c.c_strName;
  }
}

TEST_F(ModelInstancingKey, MirroredCopiesFogSlotsAndConfigurationsKeepTheirOwnKeys) {
  CModelRenderable *pmrA = Model(), *pmrB = Model();
  pmrB->SetStretch(Vector3f(1, -1, 1));
  EXPECT_NE(Key(pmrA), Key(pmrB));
  EXPECT_NE(Key(pmrA, TRUE), Key(pmrB, TRUE));
  // Two negative components mirror nothing; the size is not in the key.
  pmrB->SetStretch(Vector3f(-2, -2, 2));
  EXPECT_EQ(Key(pmrA), Key(pmrB));
  EXPECT_NE(Key(pmrA, FALSE, 2), Key(pmrA));
  EXPECT_NE(Key(Model(Configuration(mik_apmesh[0]))), Key(pmrA));
  // The shadow key folds whether the model casts shadows.
  const ULONG ulShadow = Key(pmrA, TRUE);
  pmrA->as_ulFlags ^= ASF_CAST_SHADOW;
  EXPECT_NE(Key(pmrA, TRUE), ulShadow);
}
