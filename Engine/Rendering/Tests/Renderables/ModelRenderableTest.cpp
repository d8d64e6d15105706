// The model renderable: its distances and boxes, the pass its command goes
// to, mirrored drawing, depth drawing with the combined surfaces and the
// shadow switch, and the guards against meshes that address what they do
// not have.
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderableEnvelopeProvider.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// An owner that counts the drawings it is told of.
class CMrtNoticingOwner : public CBaseEntity {
public:
  // Raised once per notice, so a repeated notice would show up as 2.
  INDEX no_ctRendered = 0;
  void OnRendered(CRenderable *) override { no_ctRendered++; }
};

// What the shader of the test material was asked to draw, and how the
// device's front face stood then.
struct SMrtCall {
  BOOL mc_bDepth = FALSE;
  BOOL mc_bFrontFaceCCW = TRUE;
  // The precache's settings while it drew.
  SPrecacheSettings mc_ps;
  ULONG mc_ulStreamMask = 0;
  INDEX mc_ctInfluences = 0;
  BOOL mc_bGPUSkinning = FALSE;
  INDEX mc_ctModels = 0;
};

// Has to be called from inside a draw: the renderer puts the precache settings back and empties
// the tables when it is done, so a later call would see other values.
SMrtCall MrtCall(BOOL bDepth) {
  SMrtCall mc;
  mc.mc_bDepth = bDepth;
  mc.mc_bFrontFaceCCW = gfx_pGfxDevice->gd_bFrontFaceCCW;
  // Copied by value, because the global changes again before a test looks at the record.
  mc.mc_ps = mdl_psPrecacheSettings;
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  mc.mc_ulStreamMask = pds.pds_ulAllowedLockMask;
  mc.mc_ctInfluences = pds.pds_ctMaxInfluences;
  mc.mc_bGPUSkinning = pds.pds_bHardwareSkinning;
  // The number stored is the count of precached surfaces, whatever the field is called.
  mc.mc_ctModels = mdlGetPrecachedSurfaceCount();
  return mc;
}

class CMrtShader : public CShader {
public:
  // Keeps colour and depth calls in one list in the order they came; mc_bDepth tells them apart.
  std::vector<SMrtCall> ms_amcCalls;
  explicit CMrtShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override {
    ms_amcCalls.push_back(MrtCall(FALSE));
    return 1;
  }
  INDEX RenderDepth(CShaderArgs *, const FLOAT *, BOOL) override {
    ms_amcCalls.push_back(MrtCall(TRUE));
    return 1;
  }
};

// The recording device with a front face that flips as the GL device's.
class CMrtDevice : public CRecordingDevice {
public:
  // A flip works on the current state, so two flips cancel out: TRUE becomes FALSE, then TRUE
  // again. A value other than the three handled here leaves the face as it was.
  void SetFrontFace(GfxPolyFace gpf) override {
    if (gpf == GFX_FLIP) {
      gd_bFrontFaceCCW = !gd_bFrontFaceCCW;
    } else if (gpf == GFX_CCW || gpf == GFX_CW) {
      gd_bFrontFaceCCW = gpf == GFX_CCW;
    }
  }
};

// A world with a view at the origin looking down -z, a recording device
// and a material of the recording shader; models of the test meshes with
// it. Puts back the device, the frame, the world and the settings.
class ModelRenderable : public testing::Test {
protected:
  CGfxDevice *mrt_pgdPrevious = gfx_pGfxDevice;
  CMrtDevice mrt_md;
  CWorld *mrt_pwo = nullptr;
  CViewRenCmd *mrt_pvrc = nullptr;
  CDrawPort mrt_dp;
  Ptr<CMrtShader> mrt_psh;
  Ptr<CShaderPreset> mrt_psp;
  std::vector<Ptr<CMesh>> mrt_apmesh;
  std::vector<Ptr<CModelConfiguration>> mrt_apmc;
  std::vector<CModelRenderable *> mrt_apmr;
  // This and the next member copy globals that tests overwrite. TearDown writes them back, which
  // also covers a test that an ASSERT ended early.
  const BOOL mrt_bInverseDepthSort = ren_bInverseDepthSort;
  const SDepthShaderService mrt_dssDepth = ren_dssDepthShader;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    mrt_md.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &mrt_md;
    // The depth routine draws on a device of another kind without programs.
    gfx_gaCurrentAPI = GFX_API_SWR;
    // The factory is in place before the world is created and yields no interface, so the tests
    // run without scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    mrt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mrt_pwo, FALSE);
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    mrt_pvrc = renNewRenCmd<CViewRenCmd>();
    mrt_pvrc->Activate();
    mrt_pvrc->Setup(Matrix34f::Identity(), mProjection, mrt_dp, 0.0f, 1.0f, 0x1234);
    mrt_pvrc->Apply();
    mrt_psh = memNewTypedObject<CMrtShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    // The meshes take this preset as their material, which is why draws of the test models end up
    // in mrt_psh.
    mrt_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    mrt_psp->sc_ascShaderConfigs.New(1);
    mrt_psp->sc_ascShaderConfigs[0].sc_pshShader = mrt_psh.Get();
    mrt_psp->sc_ascShaderConfigs[0].sc_pspParams = mrt_psh->GetDefaultArgs()->Clone();
  }
  void TearDown(void) override {
    // The renderables go first, since they use the configurations. Those, the meshes, the preset
    // and the shader follow in the order of use.
    for (CModelRenderable *pmr : mrt_apmr) pmr->DeleteSubtree();
    mrt_apmr.clear();
    mrt_apmc.clear();
    mrt_apmesh.clear();
    mrt_psp = nullptr;
    mrt_psh = nullptr;
    // The current view is one of the frame's commands, so it is let go before they are freed.
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    GfxTestForgetTables();
    gfx_pGfxDevice = mrt_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    ren_bInverseDepthSort = mrt_bInverseDepthSort;
    ren_dssDepthShader = mrt_dssDepth;
  }

  CModelConfiguration *Configuration(CMesh *pmesh, FLOAT fMaxDistance = 100.0f) {
    // The mesh is referenced here before the configuration is made, and both arrays keep their
    // objects alive until TearDown.
    mrt_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, fMaxDistance);
    mrt_apmc.push_back(pmc);
    return pmc;
  }
  CModelConfiguration *BoxConfiguration(FLOAT fMaxDistance = 100.0f) {
    // The box reaches 0.5 to each side in depth; the tests of stretched boxes work from that size.
    return Configuration(tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), mrt_psp), fMaxDistance);
  }
  // A renderable of the configuration (none: null) at the position.
  CModelRenderable *Model(CModelConfiguration *pmc, const Vector3f &vPosition = Vector3f(0, -0.5f, -10)) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    // A null configuration is not passed on, so the renderable stays as its constructor left it.
    if (pmc != nullptr) pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    // Registered for deletion in TearDown. The model is not activated: these tests call it
    // directly and do not need the world to find it.
    mrt_apmr.push_back(pmr);
    return pmr;
  }
  std::vector<SMrtCall> TakeCalls(void) {
    std::vector<SMrtCall> amc;
    // The swap leaves the shader's list empty, so each check sees only the draws since the last
    // take. Calling it without using the result simply discards them.
    amc.swap(mrt_psh->ms_amcCalls);
    return amc;
  }
  INDEX CountCalls(const std::vector<SMrtCall> &amc, BOOL bDepth) {
    INDEX ct = 0;
    // The comparison adds 1 for a call of the wanted kind and 0 for the other.
    for (const SMrtCall &mc : amc) ct += mc.mc_bDepth == bDepth;
    return ct;
  }
};

}  // namespace

TEST_F(ModelRenderable, CullDistanceIsTheConfigurationsTimesTheStretchUnlessTheOwnIsSmaller) {
  CModelRenderable *pmr = Model(BoxConfiguration(100.0f));
  // The stretch counts by its largest absolute component: |-2| = 2 turns the configuration's 100
  // into 200.
  pmr->SetStretch(Vector3f(1, -2, 1));
  struct SCase {
    FLOAT c_fOwn;
    FLOAT c_fCull;
  } acCases[] = {{-1.0f, 200.0f}, {150.0f, 150.0f}, {300.0f, 200.0f}, {0.0f, 0.0f}, {-0.5f, 200.0f}};
  for (const SCase &c : acCases) {
    // A negative own distance means that there is none, so -1 and -0.5 both give 200. Zero is a
    // real limit and gives 0; 150 wins over 200, and 300 loses to it.
    pmr->mr_fMaxDistance = c.c_fOwn;
    EXPECT_FLOAT_EQ(pmr->GetCullDistance(), c.c_fCull) << c.c_fOwn;
  }
}

TEST_F(ModelRenderable, WithoutAConfigurationTheBoxIsFixedAndCullingUsesTheOwnDistance) {
  CModelRenderable *pmr = Model(nullptr);
  // This box does not come from a mesh; it is the fixed cube used when there is no configuration.
  EXPECT_EQ(pmr->GetBoundingBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  pmr->mr_fMaxDistance = 42.0f;
  // There is no configuration's distance to compare with, so the own distance is returned as it
  // is.
  EXPECT_EQ(pmr->GetCullDistance(), 42.0f);
  EXPECT_EQ(pmr->GetDescription(), CString("None"));
  // Its command draws nothing: the precache refuses a model without one.
  CObjRenCmd *porc = pmr->CollectRenderCommands();
  // A command is still made; the refusal comes only when it is drawn.
  ASSERT_NE(porc, nullptr);
  pmr->Render(porc);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ModelRenderable, StretchStaysAwayFromZeroAndRestartsTheCachedBox) {
  CModelRenderable *pmr = Model(BoxConfiguration());
  // A deliberately wrong cached box. If SetStretch left the cache alone, the comparison below
  // would fail.
  pmr->mr_boxRelCached = Box3f(-9, -9, -9, 9, 9, 9);
  // A component too close to zero is moved out to 0.00001 and keeps its sign: 0 becomes 0.00001
  // and -0.000001 becomes -0.00001. The -3 is large enough and stays.
  pmr->SetStretch(Vector3f(0.0f, -0.000001f, -3.0f));
  EXPECT_EQ(pmr->GetStretch(), Vector3f(0.00001f, -0.00001f, -3.0f));
  EXPECT_EQ(pmr->mr_boxRelCached, pmr->GetBoundingBox());
  // A negative stretch mirrors the box, which stays ordered.
  EXPECT_FLOAT_EQ(pmr->GetBoundingBox().z0, -1.5f);
  // Half the depth of 0.5 times the stretch of 3 gives 1.5. The ends are swapped after mirroring,
  // so z0 remains the smaller one.
  EXPECT_FLOAT_EQ(pmr->GetBoundingBox().z1, 1.5f);
}

TEST_F(ModelRenderable, AnUnknownAnimationHasNoLengthAndIsLoggedWithTheModelsFile) {
  CModelConfiguration *pmc = BoxConfiguration();
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  // Ties the configuration to a resource file, from which the log message takes the name.
  prf->AssignResourceID(pmc, -1);
  prf->SetName("Models/Crate.mdl");
  CModelRenderable *pmr = Model(pmc);
  CLogLines ll;
  EXPECT_EQ(pmr->GetAnimLength(IDENT()), 0.0f);
  EXPECT_EQ(pmr->GetAnimLength(IDENT("Walk")), 0.0f);
  // Each of the two failed queries logs its own line, so a repeated message is not suppressed.
  EXPECT_EQ(ll.Count(LL_ALL, "GetAnimLength() called for invalid animation on model: Models/Crate.mdl\n"), 2);
  // The renderable is deleted here by hand, so it leaves the list first; otherwise TearDown would
  // delete it again. The configuration's reference goes next and the resource file last.
  mrt_apmr.clear();
  pmr->DeleteSubtree();
  mrt_apmc.clear();
  obDeleteObject(prf);
}

// The sign of the product of the three components decides: (-1, -1, 1) gives +1 and keeps the
// face, while (-1, -1, -1) gives -1 and flips it.
TEST_F(ModelRenderable, AnOddNumberOfNegativeStretchesFlipsTheFrontFaceWhileDrawing) {
  struct SCase {
    Vector3f c_vStretch;
    BOOL c_bFlipped;
  } acCases[] = {
    {Vector3f(-1, 1, 1), TRUE}, {Vector3f(-1, -1, 1), FALSE}, {Vector3f(1, 1, 1), FALSE}, {Vector3f(-1, -1, -1), TRUE}};
  for (const SCase &c : acCases) {
    CModelRenderable *pmr = Model(BoxConfiguration());
    pmr->SetStretch(c.c_vStretch);
    SModelRenderParams mrp;
    renRenderModel(pmr->GetModelInstance(), Matrix34f::Identity(), mrp);
    const std::vector<SMrtCall> amc = TakeCalls();
    // Exactly one call is expected in each round, so this also shows that the depth draw of the
    // round before did not go through the shader.
    ASSERT_EQ(amc.size(), 1u);
    EXPECT_EQ(!amc[0].mc_bFrontFaceCCW, c.c_bFlipped) << c.c_vStretch.x << c.c_vStretch.y << c.c_vStretch.z;
    // The flip lasts only for the draw. If it stayed, every later model would be drawn with the
    // wrong side culled.
    EXPECT_TRUE(mrt_md.gd_bFrontFaceCCW);
    // The depth path flips the same way.
    renRenderDepthSeparated(pmr->GetModelInstance(), Matrix34f::Identity(), mrp, nullptr, FALSE);
    EXPECT_TRUE(mrt_md.gd_bFrontFaceCCW);
  }
}

TEST_F(ModelRenderable, FadingTranslucentAndAmbientShadowModelsTakeTheirPasses) {
  struct SCase {
    const char *c_strCase;
    FLOAT c_fFade;
    ULONG c_ulConfigFlags;
    ULONG c_ulRenderableFlags;
    BOOL c_bInverseSort;
    ULONG c_ulKey;
    BOOL c_bNegated;
  } acCases[] = {
    {"plain", 1.0f, 0, 0, FALSE, 0x30000, FALSE},
    {"fading", 0.5f, 0, 0, FALSE, 0x80000, TRUE},
    {"translucent", 1.0f, MCF_TRANSLUCENT, 0, FALSE, 0x80000, TRUE},
    {"translucent and transparent", 1.0f, MCF_TRANSLUCENT | MCF_TRANSPARENT, 0, FALSE, 0x80000, TRUE},
    {"ambient shadow", 1.0f, 0, ASF_AMBIENT_SHADOW, FALSE, 0x34000, TRUE},
    {"inverse depth sort", 1.0f, 0, 0, TRUE, 0x34000, TRUE},
  };
  for (const SCase &c : acCases) {
    CModelConfiguration *pmc = BoxConfiguration();
    // Each case gets a fresh configuration, so the flags set here do not carry over to the next
    // one.
    pmc->mc_ulFlags = c.c_ulConfigFlags;
    CModelRenderable *pmr = Model(pmc);
    pmr->mr_fFadeFactor = c.c_fFade;
    pmr->as_ulFlags |= c.c_ulRenderableFlags;
    // A global switch, written in every case so that the last one does not affect those before it;
    // TearDown restores it.
    ren_bInverseDepthSort = c.c_bInverseSort;
    CObjRenCmd *porc = pmr->CollectRenderCommands();
    ASSERT_NE(porc, nullptr) << c.c_strCase;
    EXPECT_EQ(porc->rc_ulSortKey, c.c_ulKey) << c.c_strCase;
    // The sign bit is tested rather than a value below zero, so that a negated distance of 0 would
    // count as well.
    EXPECT_EQ(std::signbit(porc->rc_fDistance), c.c_bNegated) << c.c_strCase;
    // The depth command is there in every pass, also for fading and translucent models.
    EXPECT_NE(porc->orc_podDepth, nullptr) << c.c_strCase;
    // A fading model is never instanced.
    if (c.c_fFade < 1.0f) {
      EXPECT_EQ(porc->rc_ulKind, 0u) << c.c_strCase;
    }
  }
}

TEST_F(ModelRenderable, BeyondItsCullDistanceAModelMakesNoCommand) {
  // At 150 units the model is beyond its limit of 100. The stretch of 2 below raises the limit to
  // 200, and the same position is then within it.
  CModelRenderable *pmr = Model(BoxConfiguration(100.0f), Vector3f(0, 0, -150));
  EXPECT_EQ(pmr->CollectRenderCommands(), nullptr);
  pmr->SetStretch(Vector3f(2, 2, 2));
  EXPECT_NE(pmr->CollectRenderCommands(), nullptr);
}

TEST_F(ModelRenderable, DepthDrawsCombinedSurfacesInOneCallUnlessTheModelFades) {
  // Depth programs of the recording device, so that the depth routine draws.
  for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) i = 3;
  for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) i = 3;
  CModelRenderable *pmr = Model(BoxConfiguration());
  // The device's list may already hold draws, so the test compares with the count before instead
  // of with a fixed number.
  const size_t ctDrawsBefore = mrt_md.rd_ardDraws.size();
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  // The combined surface: one draw of the device, no shader.
  EXPECT_EQ(mrt_md.rd_ardDraws.size(), ctDrawsBefore + 1);
  EXPECT_TRUE(TakeCalls().empty());
  // Fading, the surfaces go one by one through their shaders' depth.
  pmr->mr_fFadeFactor = 0.5f;
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  const std::vector<SMrtCall> amc = TakeCalls();
  EXPECT_EQ(CountCalls(amc, TRUE), 1);
  EXPECT_EQ(CountCalls(amc, FALSE), 0);
}

TEST_F(ModelRenderable, DrawingSetsThePrecacheSettingsAndTheTimeStampAndPutsThemBack) {
  CModelRenderable *pmr = Model(BoxConfiguration());
  // The time and the skinning switch are not among what TearDown restores, so the test saves them
  // itself.
  const Time tmSaved = tim_tmCurrentTime;
  const BOOL bSkinningSaved = mdl_bHardwareSkinning;
  // The cast comes before the shift: shifting a 32-bit int by 32 would be undefined.
  timSetCurrentTime(Time{(SQUAD)5 << 32});
  mdl_bHardwareSkinning = FALSE;
  // These settings are the opposite of what drawing needs. That way the test can tell both that
  // the renderer set its own and that it brought these back.
  SPrecacheSettings psOdd;
  psOdd.ps_bSkipHidden = FALSE;
  psOdd.ps_bEvaluateAnimation = FALSE;
  mdl_psPrecacheSettings = psOdd;
  // A reference to the shared state, the same one that MrtCall reads, so the writes below are what
  // the renderer finds.
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_ulAllowedLockMask = 2;
  pds.pds_ctMaxInfluences = 1;
  SModelRenderParams mrp;
  // The level and the fade have separate distances; both are set to 10, well inside the
  // configuration's 100.
  mrp.mrp_fLODDistance = mrp.mrp_fFadeDistance = 10.0f;
  renRenderModel(pmr->GetModelInstance(), Matrix34f::Identity(), mrp);
  const std::vector<SMrtCall> amc = TakeCalls();
  ASSERT_EQ(amc.size(), 1u);
  const SMrtCall &mc = amc[0];
  // From here the values are those caught in the middle of the draw, not the ones standing now.
  EXPECT_TRUE(mc.mc_ps.ps_bSkipHidden);
  EXPECT_TRUE(mc.mc_ps.ps_bEvaluateAnimation);
  EXPECT_EQ(mc.mc_ps.ps_tmTimeStamp.value, (SQUAD)5 << 32);
  // The renderer opens all streams, replacing the mask of 2 set above, and raises the influences
  // from 1 to 4.
  EXPECT_EQ(mc.mc_ulStreamMask, 0xFFFFFFFFUL);
  EXPECT_EQ(mc.mc_ctInfluences, 4);
  EXPECT_FALSE(mc.mc_bGPUSkinning);
  EXPECT_EQ(mc.mc_ctModels, 2);
  // Put back, and the tables empty.
  EXPECT_FALSE(mdl_psPrecacheSettings.ps_bSkipHidden);
  EXPECT_FALSE(mdl_psPrecacheSettings.ps_bEvaluateAnimation);
  EXPECT_EQ(pds.pds_ulAllowedLockMask, 2u);
  EXPECT_EQ(pds.pds_ctMaxInfluences, 1);
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 0);
  // Later tests share these globals, so they go back to default settings, a full mask and four
  // influences.
  mdl_psPrecacheSettings = SPrecacheSettings();
  pds.pds_ulAllowedLockMask = 0xFFFFFFFFUL;
  pds.pds_ctMaxInfluences = 4;
  mdl_bHardwareSkinning = bSkinningSaved;
  timSetCurrentTime(tmSaved);
}

TEST_F(ModelRenderable, AnAnimatedModelsDepthGoesSurfaceBySurface) {
  for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) i = 3;
  for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) i = 3;
  CModelConfiguration *pmc = BoxConfiguration();
  // The skeleton and the animation set alone do not make the model animated; it also takes an
  // animation in the instance's queue.
  pmc->mc_psklSkeletion = tbmSkeleton();
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  CModelRenderable *pmr = Model(pmc);
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  EXPECT_TRUE(TakeCalls().empty());  // at rest: the combined surface
  CModelInstance *pmi = pmr->GetModelInstance();
  // A fresh state with no fade-in is put in the queue first, and the looping animation is then
  // added to it at full strength.
  CAnimQueue::NewClearState(&pmi->mi_aqAnimQueue, 0.0f);
  CAnimQueue::AddAnim(&pmi->mi_aqAnimQueue, IDENT("Bend"), PAF_LOOPING, 1.0f, 1.0f, 0);
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  // The combined surface can no longer be used once the bones move, so the single surface is drawn
  // through the shader's depth call.
  EXPECT_EQ(CountCalls(TakeCalls(), TRUE), 1);
}

TEST_F(ModelRenderable, ItGivesItsBonesRelativeToItselfWithTheirLengths) {
  CModelConfiguration *pmc = BoxConfiguration();
  pmc->mc_psklSkeletion = tbmSkeleton();
  // The second bone gets a length different from the first one's 1, so that mixed-up lengths would
  // be noticed.
  pmc->mc_psklSkeletion->skl_aslodSkeletonLODs[0].slod_asbBones[1].sb_fLength = 0.5f;
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  // The offset of 5 along x must not appear in the results: the first bone is expected at (0, 0,
  // 0), not at (5, 0, 0).
  CModelRenderable *pmr = Model(pmc, Vector3f(5, 0, 0));
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  pmr->GetBonesRelAndLen(amBones, afLengths);
  ASSERT_EQ(amBones.Count(), 2);
  ASSERT_EQ(afLengths.Count(), 2);
  EXPECT_EQ(amBones[0].Translation(), Vector3f(0, 0, 0));
  EXPECT_EQ(amBones[1].Translation(), Vector3f(0, 1, 0));
  EXPECT_EQ(afLengths[0], 1.0f);
  EXPECT_EQ(afLengths[1], 0.5f);
  // Without a skeleton there are none, whatever the arrays held.
  Model(BoxConfiguration())->GetBonesRelAndLen(amBones, afLengths);
  EXPECT_EQ(amBones.Count(), 0);
  EXPECT_EQ(afLengths.Count(), 0);
}

TEST_F(ModelRenderable, ShadowDepthOfARenderableThatCastsNoShadowDrawsNothing) {
  CModelRenderable *pmr = Model(BoxConfiguration());
  pmr->mr_fFadeFactor = 0.5f;  // surface by surface, through the shader
  EXPECT_TRUE(pmr->as_ulFlags & ASF_CAST_SHADOW);
  // The last argument tells a shadow drawing from the depth prepass; only with TRUE does the
  // cast-shadow flag matter.
  pmr->RenderDepth(10.0f, 10.0f, nullptr, TRUE);
  EXPECT_EQ(CountCalls(TakeCalls(), TRUE), 1);
  // Only this one bit is cleared, so the renderable remains visible for the prepass check.
  pmr->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
  pmr->RenderDepth(10.0f, 10.0f, nullptr, TRUE);
  EXPECT_TRUE(TakeCalls().empty());
  // The depth prepass still draws it, unless it is hidden.
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  EXPECT_EQ(CountCalls(TakeCalls(), TRUE), 1);
  // Hiding stops the prepass too, although the same call drew the model just before.
  pmr->Hide();
  pmr->RenderDepth(10.0f, 10.0f, nullptr, FALSE);
  EXPECT_TRUE(TakeCalls().empty());
}

// The distance is divided by the largest stretch before the level is chosen. At 25 the plain
// column is past its change at 20 and takes level 1; stretched by 2 it counts as 12.5 and keeps
// level 0.
TEST_F(ModelRenderable, TheColumnChangesItsLevelWithTheStretchedDistance) {
  CModelConfiguration *pmc = Configuration(tstNewColumnMesh(0.5f, 4.0f, 20.0f, mrt_psp));
  CModelRenderable *pmr = Model(pmc);
  struct SCase {
    Vector3f c_vStretch;
    FLOAT c_fDistance;
    INDEX c_iLOD;
  } acCases[] = {{Vector3f(1, 1, 1), 10.0f, 0}, {Vector3f(1, 1, 1), 25.0f, 1}, {Vector3f(1, 2, 1), 25.0f, 0}};
  for (const SCase &c : acCases) {
    pmr->SetStretch(c.c_vStretch);
    SModelRenderParams mrp;
    mrp.mrp_fLODDistance = mrp.mrp_fFadeDistance = c.c_fDistance;
    // Precaching adds to the tables, so they are emptied before and after each case; otherwise the
    // count of one mesh below would not hold.
    mdlClearPrecacheTables();
    mdlPrecacheModelData(pmr->GetModelInstance(), Matrix34f::Identity(), mrp);
    ASSERT_EQ(mdlGetPrecache().mp_apmeMeshes.Count(), 1);
    EXPECT_EQ(mdlGetPrecache().mp_apmeMeshes[0].pme_iLOD, c.c_iLOD) << c.c_fDistance;
    mdlClearPrecacheTables();
  }
}

TEST_F(ModelRenderable, MeshesWithoutLevelsOrPositionsDrawNothing) {
  CModelConfiguration *pmc = BoxConfiguration();
  CModelRenderable *pmr = Model(pmc);
  SModelRenderParams mrp;
  // A reference into the mesh itself, so changing the path here changes what the renderer reads.
  // The good path is copied first.
  CRenderMeshSurface &rms = pmc->GetMesh(0)->GetRenderSurface(0, 0);
  const CRenderMeshElementPath rmepPositions = rms.rms_rmepPositions;
  // A position stream in a vertex buffer the mesh does not have.
  rms.rms_rmepPositions.Set(RMET_FLOAT3, 7, 0);
  renRenderModel(pmr->GetModelInstance(), Matrix34f::Identity(), mrp);
  EXPECT_TRUE(TakeCalls().empty());
  // With the path back the same surface is drawn, which shows that the bad buffer index alone had
  // stopped it.
  rms.rms_rmepPositions = rmepPositions;
  renRenderModel(pmr->GetModelInstance(), Matrix34f::Identity(), mrp);
  EXPECT_EQ(CountCalls(TakeCalls(), FALSE), 1);
  // A render mesh without levels: LOD -1 draws nothing.
  CMesh *pmeshEmpty = mdlNewMesh();
  // Creates the render mesh but adds no level to it, so there is nothing for the level choice to
  // pick.
  pmeshEmpty->CreateRenderMesh();
  CModelConfiguration *pmcEmpty = Configuration(pmeshEmpty);
  CModelRenderable *pmrEmpty = Model(pmcEmpty);
  renRenderModel(pmrEmpty->GetModelInstance(), Matrix34f::Identity(), mrp);
  // The depth path chooses its level separately, so it is tried as well before the calls are
  // counted.
  pmrEmpty->RenderDepth(0.0f, 0.0f, nullptr, FALSE);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ModelRenderable, TheEnvelopeProviderIsMadeOnceAndServesTheRenderable) {
  CModelRenderable *pmr = Model(BoxConfiguration());
  CModelRenderableEnvelopeProvider *pmrep = pmr->GetEnvelopeProvider();
  ASSERT_NE(pmrep, nullptr);
  // The provider is kept by the renderable, so a second request returns the same object and
  // callers may compare pointers.
  EXPECT_EQ(pmr->GetEnvelopeProvider(), pmrep);
  EXPECT_EQ(pmrep->mrep_pmrOwner, pmr);
  // The instance's provider answers the placements and the box as the base does.
  EXPECT_EQ(pmrep->GetCurrentPlacement(), Matrix34f::Identity());
  EXPECT_TRUE(pmrep->GetBoundingBox().IsEmpty());
}

TEST_F(ModelRenderable, DynamicChildrenAreShownCopiesOfHiddenConfigurationChildren) {
  CModelConfiguration *pmc = BoxConfiguration();
  CModelConfiguration *pmcGun = BoxConfiguration();
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  // A child is shown when it is added, so neither this one nor "Shown" may be attached dynamically
  // until it has been hidden.
  CModelConfigChild *pmccGun = pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Gun"));
  pmccGun->SetConfiguration(pmcGun);
  pmccGun->SetTargetBone(IDENT("Hand"));
  pmccGun->SetTargetOffset(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  // The bone, the offset and this stretch all differ from their neutral values, so that a field
  // missed in copying would be seen.
  pmccGun->SetStretch(Vector3f(2, 2, 2));
  pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Shown"));
  CModelRenderable *pmr = Model(pmc);
  CModelInstance *pmi = pmr->GetModelInstance();

  CLogLines ll;
  pmr->AddDynamicChild(IDENT("Shown"));
  EXPECT_TRUE(ll.Has("Error adding dynamic child 'Shown' to model renderable! Child not hidden in model configuration.\n"));
  pmr->AddDynamicChild(IDENT("Missing"));
  EXPECT_TRUE(ll.Has("Error adding dynamic child 'Missing' to model renderable! Child not found.\n"));
  // A refused child leaves nothing half attached.
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);

  CModelConfigChild::Hide(pmccGun);
  pmr->AddDynamicChild(IDENT("Gun"));
  // The second request for a name already attached adds no second copy, and it logs no error
  // either, as the count of two errors below shows.
  pmr->AddDynamicChild(IDENT("Gun"));
  ASSERT_EQ(pmi->GetAttachedChildCount(), 1);
  const CModelConfigChild *pmccCopy = pmi->FindAttachedChild(IDENT("Gun"));
  ASSERT_NE(pmccCopy, nullptr);
  // The instance gets its own child object, so moving or removing it does not touch the one in the
  // configuration.
  EXPECT_NE(pmccCopy, pmccGun);
  // The flag that hides the original is not copied; with it the new child would stay hidden.
  EXPECT_EQ(pmccCopy->mcc_ulFlags, 0u);
  EXPECT_EQ(pmccCopy->GetTargetBone(), IDENT("Hand"));
  EXPECT_EQ(pmccCopy->GetTargetOffset().v, Vector3f(0, 1, 0));
  EXPECT_EQ(pmccCopy->mcc_miChild.GetStretch(), Vector3f(2, 2, 2));
  // Only the child is copied. The configuration behind it is shared and remains the same object.
  EXPECT_EQ(pmccCopy->mcc_miChild.mi_pmcConfiguration.Get(), pmcGun);
  // Both refusals are errors.
  EXPECT_EQ(ll.Count(LL_ERROR, "Error adding dynamic child"), 2);

  // Removing takes the copy away; a name that is not attached changes nothing.
  pmr->RemoveDynamicChild(IDENT("Missing"));
  EXPECT_EQ(pmi->GetAttachedChildCount(), 1);
  pmr->RemoveDynamicChild(IDENT("Gun"));
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);
  EXPECT_EQ(pmi->FindAttachedChild(IDENT("Gun")), nullptr);
  // The name is gone by now, so removing it once more is the same as removing a name that was
  // never attached.
  pmr->RemoveDynamicChild(IDENT("Gun"));
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);
  // The configuration's own child stays where it is.
  EXPECT_EQ(CModelConfiguration::FindAttachment(pmc, IDENT("Gun")), pmccGun);
}

TEST_F(ModelRenderable, LightingBoxesAreTheBonesBoxesWhenTheModelHasBones) {
  // A box without a skeleton keeps its bounding box for both.
  CModelRenderable *pmrBox = Model(BoxConfiguration());
  Box3f boxA, boxB;
  pmrBox->GetLightingBoxes(nullptr, boxA, boxB, nullptr);
  EXPECT_EQ(boxA, pmrBox->GetBoundingBox());
  EXPECT_EQ(boxB, pmrBox->GetBoundingBox());

  // The two-bone bar: bones "Root" and "Arm" of length 1 at (0, 0, 0) and
  // (0, 1, 0), with their tails one unit along -z.
  mrt_apmc.push_back(tbmConfiguration());
  CModelRenderable *pmr = Model(mrt_apmc.back());
  // An empty cached box, so that the value found afterwards must have been written by
  // GetLightingBoxes.
  pmr->mr_boxRelCached = Box3f(0, 0, 0, 0, 0, 0);
  pmr->GetLightingBoxes(nullptr, boxA, boxB, nullptr);
  // The heads are at (0, 0, 0) and (0, 1, 0), the tails at (0, 0, -1) and (0, 1, -1). Together
  // they span y from 0 to 1 and z from -1 to 0, with no width in x.
  EXPECT_EQ(boxA, Box3f(0, 0, -1, 0, 1, 0));
  EXPECT_EQ(boxB, boxA);
  EXPECT_EQ(pmr->mr_boxRelCached, Box3f(0, 0, -1, 0, 1, 0));
  // Finding the bones goes through the precache, and its tables must be empty again for the next
  // model.
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 0);

  // The arm's matrix in the model and in the world.
  EXPECT_EQ(pmr->GetBoneModelMatrix(IDENT("Arm")).Translation(), Vector3f(0, 1, 0));
  // The model stands at (0, -0.5, -10) without rotation, so the arm's (0, 1, 0) becomes (0, 0.5,
  // -10).
  EXPECT_EQ(pmr->GetBoneAbsoluteMatrix(IDENT("Arm")).Translation(), Vector3f(0, 0.5f, -10));
  // A bone that is not found gives the identity, which a caller cannot tell from a bone resting at
  // the model's origin.
  EXPECT_EQ(pmr->GetBoneModelMatrix(IDENT("Missing")), Matrix34f::Identity());
}

TEST_F(ModelRenderable, MotionHandlersGoOnTheInstancesQueue) {
  CModelRenderable *pmr = Model(BoxConfiguration());
  CMotionHandler mh;
  // A reference to the queue's own data, so the counts below follow each change without fetching
  // it again.
  const CAnimQueueImp &aqi = *pmr->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  pmr->AddMotionHandler(&mh);
  ASSERT_EQ(aqi.aq_amhMotionHandlers.Count(), 1);
  EXPECT_EQ(aqi.aq_amhMotionHandlers[0], &mh);
  // The queue stores the plain address of a handler on the stack, so it has to be removed before
  // the test returns; the renderable lives on until TearDown.
  pmr->RemoveMotionHandler(&mh);
  EXPECT_EQ(aqi.aq_amhMotionHandlers.Count(), 0);
}

TEST_F(ModelRenderable, ItsCommandTellsTheOwnerOfTheDrawingOnlyWhenAsked) {
  const struct {
    ULONG ulFlags;
    INDEX ctTold;
  } acases[] = {{0, 0}, {ASF_NOTIFY_ON_RENDERED, 1}};
  for (const auto &c : acases) {
    CMrtNoticingOwner *pen = memNewTypedObject<CMrtNoticingOwner>(mdTypeOf<CBaseEntity>());
    // There is no configuration and so nothing to draw, but the notice is still due: it depends on
    // the flag, not on a surface having been drawn.
    CModelRenderable *pmr = Model(nullptr);
    pmr->as_penOwner = pen;
    pmr->as_ulFlags |= c.ulFlags;
    CObjRenCmd *porc = pmr->CollectRenderCommands();
    ASSERT_NE(porc, nullptr);
    // Goes through the command's Execute instead of calling Render directly, since the notice to
    // the owner is part of executing the command.
    porc->Execute();
    EXPECT_EQ(pen->no_ctRendered, c.ctTold) << c.ulFlags;
    // The owner is deleted now and the renderable only in TearDown, so the link is cut first to
    // leave no dangling pointer.
    pmr->as_penOwner = nullptr;
    obDeleteObject(pen);
  }
}
