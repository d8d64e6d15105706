// Instancing keys of model renderables: what must draw alone (key 0), what
// tells copies apart, and the shadow key that ignores lights and modifiers.
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelInstancing.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include <gtest/gtest.h>
#include <functional>
#include <deque>
#include <vector>

namespace {

// The helpers keep every mesh, configuration and model they make in these containers, so the plain
// pointers they return stay valid for the whole test.
class ModelInstancingKey : public testing::Test {
protected:
  std::vector<Ptr<CMesh>> mik_apmesh;
  std::vector<Ptr<CModelConfiguration>> mik_amc;
  // A deque, because adding at its end does not move the elements; a vector could move the models
  // and leave earlier results of Model() dangling.
  std::deque<CModelRenderable> mik_amr;
  CModelConfiguration *mik_pmc = nullptr;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    // The shared configuration's mesh is the first one made, so tests can reach it as
    // mik_apmesh[0].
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
    CModelConfiguration *pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(pmesh);
    mik_amc.push_back(pmc);
    return pmc;
  }
  // Without an argument the models share one configuration, which is what lets their keys be
  // equal.
  CModelRenderable *Model(CModelConfiguration *pmc = nullptr) {
    CModelRenderable &mr = mik_amr.emplace_back();
    mr.SetModelConfiguration(pmc != nullptr ? pmc : mik_pmc);
    return &mr;
  }
  // Builds a new command for each call with the same kind value, so two keys can differ only
  // through the model, the shadow flag or the fog index.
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
  // Shows first that an unchanged model has a key and shares it with its like; without this, the
  // zeros below would prove nothing.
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
       // The band starts at 10 - 8 = 2 and ends at 10, and the kind value of 5 set in Key() falls
       // inside it.
       mr.mr_fMaxDistance = 10.0f;
       mr.mr_fFadeLength = 8.0f;
     }},
    {"a level without instancing", [this](CModelRenderable &mr) { mr.SetModelConfiguration(Configuration(Mesh(FALSE))); }},
  };
  for (SCase &c : acCases) {
    // A new model for each case, so that no change carries over and each must give zero by itself.
    CModelRenderable *pmr = Model();
    c.c_fMake(*pmr);
    EXPECT_EQ(Key(pmr), 0u) << c.c_strName;
    EXPECT_EQ(Key(pmr, TRUE), 0u) << c.c_strName;
  }
}

TEST_F(ModelInstancingKey, MirroredCopiesFogSlotsAndConfigurationsKeepTheirOwnKeys) {
  CModelRenderable *pmrA = Model(), *pmrB = Model();
  // One negative component makes the product of the three negative, so the copy is mirrored; for
  // (-2, -2, 2) below the product is 8 and it is not.
  pmrB->SetStretch(Vector3f(1, -1, 1));
  EXPECT_NE(Key(pmrA), Key(pmrB));
  EXPECT_NE(Key(pmrA, TRUE), Key(pmrB, TRUE));
  // Two negative components mirror nothing; the size is not in the key.
  pmrB->SetStretch(Vector3f(-2, -2, 2));
  EXPECT_EQ(Key(pmrA), Key(pmrB));
  EXPECT_NE(Key(pmrA, FALSE, 2), Key(pmrA));
  // The same mesh in another configuration: sharing the mesh is not enough for sharing a key.
  EXPECT_NE(Key(Model(Configuration(mik_apmesh[0]))), Key(pmrA));
  // The shadow key folds whether the model casts shadows.
  const ULONG ulShadow = Key(pmrA, TRUE);
  // Flips the flag whichever way it stood, so the check does not depend on the model's default.
  pmrA->as_ulFlags ^= ASF_CAST_SHADOW;
  EXPECT_NE(Key(pmrA, TRUE), ulShadow);
}

namespace {

// A shader that records its draws: instances, instance-data bytes, whether
// depth was asked for and how the front face stood.
class CMidShader : public CShader {
public:
  struct SCall {
    BOOL c_bDepth;
    INDEX c_ctInstances;
    INDEX c_ctRecordBytes;
    BOOL c_bFrontFaceCCW;
  };
  std::vector<SCall> ms_acCalls;
  explicit CMidShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  void Record(BOOL bDepth) {
    // Read during the draw itself, as the front face is turned back once the instanced draw is
    // over.
    ms_acCalls.push_back({bDepth, shaGetInstanceCount(), shaGetInstanceDataSize(), gfx_pGfxDevice->gd_bFrontFaceCCW});
  }
  INDEX Render(CShaderArgs *, ULONG) override {
    Record(FALSE);
    return 1;
  }
  INDEX RenderDepth(CShaderArgs *, const FLOAT *, BOOL) override {
    Record(TRUE);
    return 1;
  }
  // One 48-byte record a copy, as depth drawing gives.
  void SetupStreams(CShaderArgs *psa, const Matrix34f &m, CShaderInstanceStack &as) override {
    CShader::SetupDepthStreams(psa, m, as);
  }
};

// The recording device with a front face that flips as the GL device's.
class CMidDevice : public CRecordingDevice {
public:
  // Other values than GFX_FLIP are ignored. Two flips cancel out, so a flip that is not undone
  // shows up in the flag afterwards.
  void SetFrontFace(GfxPolyFace gpf) override {
    if (gpf == GFX_FLIP) gd_bFrontFaceCCW = !gd_bFrontFaceCCW;
  }
};

class ModelInstancingDraw : public ModelInstancingKey {
protected:
  // Initialised when the fixture is constructed, before SetUp() puts its own device in the global.
  CGfxDevice *mid_pgdPrevious = gfx_pGfxDevice;
  CMidDevice mid_md;
  Ptr<CMidShader> mid_psh;
  Ptr<CShaderPreset> mid_psp;

  void SetUp(void) override {
    // Must run first: it makes the mesh whose surface gets the recording shader at the end of this
    // method.
    ModelInstancingKey::SetUp();
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    mid_md.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &mid_md;
    gfx_gaCurrentAPI = GFX_API_SWR;
    mid_psh = memNewTypedObject<CMidShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    mid_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    mid_psp->sc_ascShaderConfigs.New(1);
    mid_psp->sc_ascShaderConfigs[0].sc_pshShader = mid_psh.Get();
    // A clone, so the preset has arguments of its own and does not share the shader's defaults.
    mid_psp->sc_ascShaderConfigs[0].sc_pspParams = mid_psh->GetDefaultArgs()->Clone();
    // Every model made by Model() without an argument draws this surface, so its draws end up in
    // ms_acCalls.
    mik_apmesh[0]->GetRenderSurface(0, 0).SetShaderPreset(mid_psp, nullptr);
  }
  void TearDown(void) override {
    // The meshes give their device buffers back to this device.
    mik_amr.clear();
    // Users go before what they use: models, configurations, meshes, then the preset and its
    // shader. The global device is replaced only after all of them.
    mik_amc.clear();
    mik_apmesh.clear();
    mid_psp = nullptr;
    mid_psh = nullptr;
    GfxTestForgetTables();
    gfx_pGfxDevice = mid_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // Three copies side by side, the first with that stretch.
  void Copies(const Vector3f &vFirstStretch, CDynamicContainer<CRenCmd> &crc, CRenCmd (&arc)[3]) {
    // The copies stand at x = 0, 2 and 4, all at z = -10.
    for (INDEX i = 0; i < 3; i++) {
      CModelRenderable *pmr = Model();
      pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)i * 2.0f, 0, -10)));
      if (i == 0) pmr->SetStretch(vFirstStretch);
      arc[i].rc_pvObject = pmr;
      crc.Add(&arc[i]);
    }
  }
};

}  // namespace

TEST_F(ModelInstancingDraw, OneDrawPerSurfaceForEveryCopyAndMirroredGroupsFlipCulling) {
  CDynamicContainer<CRenCmd> crc;
  CRenCmd arc[3];
  Copies(Vector3f(-1, 1, 1), crc, arc);
  CModelRenderable *pmrFirst = static_cast<CModelRenderable *>(arc[0].rc_pvObject);
  const BOOL bCCW = mid_md.gd_bFrontFaceCCW;
  // The box reaches one unit around the copies' positions: x from 0 - 1 to 4 + 1, z from -11 to
  // -9.
  pmrFirst->RenderInstanced(5.0f, Box3f(-1, -1, -11, 5, 1, -9), crc);
  ASSERT_EQ(mid_psh->ms_acCalls.size(), 1u);
  EXPECT_FALSE(mid_psh->ms_acCalls[0].c_bDepth);
  EXPECT_EQ(mid_psh->ms_acCalls[0].c_ctInstances, 3);
  // One record of 48 bytes for each of the three copies, 144 in all.
  EXPECT_EQ(mid_psh->ms_acCalls[0].c_ctRecordBytes, 3 * 48);
  // Flipped while the mirrored group is drawn, and back to the saved state afterwards, so later
  // draws cull as before.
  EXPECT_NE(mid_psh->ms_acCalls[0].c_bFrontFaceCCW, bCCW);
  EXPECT_EQ(mid_md.gd_bFrontFaceCCW, bCCW);
  // The depth of the copies: nothing for a shadow of a model that casts
  // none, else one draw of every copy.
  mid_psh->ms_acCalls.clear();
  // Cleared only on the model the call is made through. With the shadow argument TRUE that is
  // enough to skip the whole group; with FALSE the flag does not matter and all three are drawn.
  pmrFirst->as_ulFlags &= ~ASF_CAST_SHADOW;
  pmrFirst->RenderDepthInstanced(5.0f, nullptr, TRUE, Box3f(), crc);
  EXPECT_TRUE(mid_psh->ms_acCalls.empty());
  pmrFirst->RenderDepthInstanced(5.0f, nullptr, FALSE, Box3f(), crc);
  ASSERT_EQ(mid_psh->ms_acCalls.size(), 1u);
  EXPECT_TRUE(mid_psh->ms_acCalls[0].c_bDepth);
  EXPECT_EQ(mid_psh->ms_acCalls[0].c_ctInstances, 3);
  EXPECT_EQ(mid_psh->ms_acCalls[0].c_ctRecordBytes, 3 * 48);
}
