// Instancing of model renderables in a world: the colour key of a model's
// command holds its light set, the shadow key does not; a group made of
// equal models in a view draws every copy at once.
#include "Engine/Rendering/Renderables/ModelInstancing.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Objects/InstanceGroupRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A shader that records its instanced draws: the instance count and the
// records it was given.
class CMitShader : public CShader {
public:
  // Gets one entry per Render call, so its size is the number of draws and each value is the
  // copies in that draw.
  std::vector<INDEX> ms_actInstances;
  std::vector<INDEX> ms_actRecordBytes;
  explicit CMitShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  // The instance count is read while the draw is running, because it belongs to the current draw
  // and is not passed as an argument.
  INDEX Render(CShaderArgs *, ULONG) override {
    ms_actInstances.push_back(shaGetInstanceCount());
    return 1;
  }
  INDEX RenderDepth(CShaderArgs *, const FLOAT *, BOOL) override { return 1; }
  // The base fills the whole state first. The two overrides come after it, so that the base cannot
  // overwrite them.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override {
    CShader::GetShaderState(psa, pss, iKind);
    pss->bInstancing = TRUE;
    pss->bFullBright = FALSE;
  }
};

// A world with a view at the origin looking down -z and models of a column
// that may be instanced. Puts back the device, the frame and the world.
class ModelInstancing : public testing::Test {
protected:
  // Initialised when the fixture is constructed, before SetUp puts the recording device in its
  // place.
  CGfxDevice *mit_pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice mit_rd;
  CWorld *mit_pwo = nullptr;
  CViewRenCmd *mit_pvrc = nullptr;
  CDrawPort mit_dp;
  Ptr<CMitShader> mit_psh;
  Ptr<CShaderPreset> mit_psp;
  Ptr<CMesh> mit_pmesh;
  Ptr<CModelConfiguration> mit_pmc;
  std::vector<Ptr<CMesh>> mit_apmesh;
  std::vector<Ptr<CModelConfiguration>> mit_apmc;
  // Plain pointers to everything put in the world, lights as well as models. TearDown deletes them
  // through DeleteSubtree.
  std::vector<CAspect *> mit_apas;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    mit_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &mit_rd;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    mit_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mit_pwo, FALSE);
    mit_pwo->Regrid();
    renClampFrameSettings();
    Matrix44f mProjection;
    // Half a width of 0.1 at a near distance of 0.1 opens the view 45 degrees to each side. A
    // model at x = -20, z = -30 is therefore inside, since 20 is less than 30.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    mit_pvrc = renNewRenCmd<CViewRenCmd>();
    mit_pvrc->Activate();
    mit_pvrc->Setup(Matrix34f::Identity(), mProjection, mit_dp, 0.0f, 1.0f, 0x1234);
    mit_pvrc->Apply();
    mit_psh = memNewTypedObject<CMitShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    mit_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    mit_psp->sc_ascShaderConfigs.New(1);
    mit_psp->sc_ascShaderConfigs[0].sc_pshShader = mit_psh.Get();
    // The preset gets its own clone of the arguments, so changing them would leave the shader's
    // defaults alone.
    mit_psp->sc_ascShaderConfigs[0].sc_pspParams = mit_psh->GetDefaultArgs()->Clone();
    // The column takes mit_psp as its material, so the preset has to be complete by now.
    mit_pmesh = Column();
    mit_pmc = Configuration(mit_pmesh);
  }
  void TearDown(void) override {
    // Goes from the newest to the oldest, so a light added after the models is deleted before
    // them.
    for (INDEX i = (INDEX)mit_apas.size() - 1; i >= 0; i--) mit_apas[i]->DeleteSubtree();
    mit_apas.clear();
    // From here on users are released before what they use: configurations, then meshes, then the
    // preset, then the shader.
    mit_apmc.clear();
    mit_apmesh.clear();
    mit_pmc = nullptr;
    mit_pmesh = nullptr;
    mit_psp = nullptr;
    mit_psh = nullptr;
    // The view is itself a render command made by renNewRenCmd, so it stops being the current view
    // before the frame's commands are freed.
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    renResetShaderLights();
    GfxTestForgetTables();
    gfx_pGfxDevice = mit_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }

  // A column of two levels whose levels may be instanced.
  CMesh *Column(void) {
    CMesh *pmesh = tstNewColumnMesh(0.5f, 4.0f, 20.0f, mit_psp);
    // The array holds a reference, so the plain pointer returned stays valid until TearDown.
    mit_apmesh.push_back(pmesh);
    return pmesh;
  }
  CModelConfiguration *Configuration(CMesh *pmesh) {
    // The distance of 500 keeps the models of these tests, at most about 36 units away, from being
    // culled.
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 500.0f);
    mit_apmc.push_back(pmc);
    return pmc;
  }
  CModelRenderable *Model(const Vector3f &vPosition, CModelConfiguration *pmc = nullptr) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    // Without an argument all models share one configuration, which is what lets their instancing
    // keys be equal.
    pmr->SetModelConfiguration(pmc != nullptr ? pmc : mit_pmc.Get());
    // The placement is set before activation, so the model enters the world where it belongs.
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pmr->Activate();
    mit_apas.push_back(pmr);
    return pmr;
  }
  // A command of the renderable at the LOD distance, outside any fog.
};

}  // namespace

TEST_F(ModelInstancing, DifferentLightSetsGiveDifferentColourKeysAndOneShadowKey) {
  CModelRenderable *pmrLit = Model(Vector3f(-20, 0, -30));
  CModelRenderable *pmrDark = Model(Vector3f(20, 0, -30));
  COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
  pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-20, 2, -30)));
  // The light stands 2 units above the lit model and about 40 from the dark one, so a range of 5
  // reaches only the first.
  pol->ls_fMaxRange = 5.0f;
  pol->ls_boxInfluence = Box3f(-5, -5, -5, 5, 5, 5);
  pol->ls_vcolDiffuse = Color3f(1, 1, 1);
  pol->ls_bNoShadows = TRUE;
  pol->Activate();
  mit_apas.push_back(pol);
  CObjRenCmd *porcLit = pmrLit->CollectVisibleRenderCommands(*mit_pvrc);
  CObjRenCmd *porcDark = pmrDark->CollectVisibleRenderCommands(*mit_pvrc);
  ASSERT_NE(porcLit, nullptr);
  ASSERT_NE(porcDark, nullptr);
  // Kind 0 marks a command that is not instanced. Both are checked first, as a zero on one side
  // would make the keys differ without the lights having any part in it.
  EXPECT_NE(porcLit->rc_ulKind, 0u);
  EXPECT_NE(porcDark->rc_ulKind, 0u);
  EXPECT_NE(porcLit->rc_ulKind, porcDark->rc_ulKind);
  // TRUE asks for the shadow key. Both models have the same configuration and level, and the light
  // is left out, so the keys agree.
  EXPECT_EQ(pmrLit->GetInstancingKey(porcLit, TRUE), pmrDark->GetInstancingKey(porcDark, TRUE));
}

TEST_F(ModelInstancing, AGroupDrawsEverySurfaceOnceForAllItsCopies) {
  std::vector<CModelRenderable *> apmr;
  // The models stand at x = -2, 0 and 2. Their distances are 10 to about 10.2, well under the
  // column's level change at 20, so all three use the near level.
  for (INDEX i = 0; i < 3; i++) apmr.push_back(Model(Vector3f((FLOAT)i * 2.0f - 2.0f, 0, -10)));
  CStaticStackArray<CRenCmd *> aprc;
  for (CModelRenderable *pmr : apmr) aprc.Push() = pmr->CollectVisibleRenderCommands(*mit_pvrc);
  ASSERT_NE(aprc[0]->rc_ulKind, 0u);
  ASSERT_EQ(aprc[0]->rc_ulKind, aprc[2]->rc_ulKind);
  // The group is built from a pointer to the first command and a count, which relies on the stack
  // array keeping its elements side by side.
  CInstanceGroupRenCmd *pigc = static_cast<CInstanceGroupRenCmd *>(renMakeInstanceGroup(&aprc[0], 3, nullptr));
  ASSERT_NE(pigc, nullptr);
  pigc->Execute();
  // The column's near level has one surface: one draw for three copies.
  ASSERT_EQ(mit_psh->ms_actInstances.size(), 1u);
  // The 3 was read inside the shader, so it shows that the group had set the count by the time it
  // drew.
  EXPECT_EQ(mit_psh->ms_actInstances[0], 3);
}
