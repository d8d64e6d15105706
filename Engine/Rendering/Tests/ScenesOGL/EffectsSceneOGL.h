#pragma once
// The effects scene of the scene pictures on the GL device: a terrain made
// in code with its crumb map baked and its ground clutter drawn from cached
// tiles with distance fades; two boxes carrying decals cut out of their
// faces, the right one mirrored; a static and an electricity bullet trail
// and a billboard; a test particle effect batched and flushed between two
// translucent boxes, one in front of it and one behind; a puppet's health
// bar over the left box. A fixture for the
// pictures drawn from it; puts back what it changes.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Shaders/Plain/PlainShaderService.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Effects/Tests/Support/PointParticlesEffect.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/ProcRenderSources.h"
#include "ProcRender/Tests/Support/CrumbTerrain.h"

// An 8 x 8 decal picture that shows which way it faces: a red stripe on
// the left, a dark bar along the top, yellow elsewhere.
inline Ptr<CStaticTexture> fxsDecalPicture(void) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) {
      ULONG ul = 0xFFFFD020UL;
      if (x < 3) ul = 0xFFD02020UL;
      if (y < 2) ul = 0xFF202020UL;
      aul[(size_t)(y * 8 + x)] = ul;
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// A 16 x 4 trail picture: bright along the middle, dark at the sides.
inline Ptr<CStaticTexture> fxsTrailPicture(ULONG ulColor) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 4; y++) {
    for (INDEX x = 0; x < 16; x++) aul[(size_t)(y * 16 + x)] = (y == 1 || y == 2) ? ulColor : 0xFF000000UL;
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(16, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The moment the trails are seen: shot at 100 s, seen 0.06 s later (within
// both delay ratios of the static trail, early in the electricity's life).
#define FXS_SHOT_TIME 100.0
#define FXS_SEEN_TIME 100.06

class CEffectsSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL fs_bs;
  BOOL fs_bPrograms = FALSE;
  std::vector<Ptr<CShaderPreset>> fs_apsp;
  std::vector<Ptr<CMesh>> fs_apmesh;
  std::vector<Ptr<CModelConfiguration>> fs_apmc;
  std::vector<CRenderable *> fs_apre;  // deleted in reverse order
  std::vector<CLightSource *> fs_apls;
  Ptr<CStaticTexture> fs_ptxDecal;
  Ptr<CStaticTexture> fs_ptxParticles;
  Ptr<CDecalConfig> fs_pdc;
  CModelRenderable *fs_pmrLeft = nullptr;
  CModelRenderable *fs_pmrRight = nullptr;
  CTstCrumbTerrain fs_ctt;
  CCrumbsRenderable *fs_pcr = nullptr;
  CEffectRenderable *fs_per = nullptr;
  Ptr<CStaticTexture> fs_ptxTrail, fs_ptxSpark, fs_ptxBillboard;
  const Time fs_tmSaved = tim_tmCurrentTime;
  const BOOL fs_bAllowBatching = prt_bAllowBatching;
  const FLOAT fs_fMaxCachingTime = crm_fMaxCachingTime;
  FDecalCollector *fs_pfnCollector = renGetDecalCollector();
  CDecalGroupHolder *fs_pdghSaved = renGetCurrentDecalGroups();
  Ptr<CDecalGroupHolder> fs_pdgh;
  Ptr<CDecalSpawnConfig> fs_pdsc;
  CPuppetEntity *fs_penPuppet = nullptr;
  CGlobalGameJorrParams fs_ggp;
  CGlobalGameJorrParams *fs_pggpSaved = prjGetGlobalGameJorrParams();

  void SetUp(void) override {
    std::string strWhy;
    if (!fs_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    for (CBoxRenderable *pbr : fs_bs.bs_apbr) pbr->DeleteSubtree();
    fs_bs.bs_apbr.clear();
    tstStartModelDrawing();
    svcStartPlainShader();
    prjRegisterEmbeddedFiles();
    svcStartParticleShader();
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    prcRegisterProcRenderSources();
    svcStartCrumbsBakerShader();
    fs_bPrograms = TRUE;
    // The game's parameters: the trails' and the health bar's.
    prjSetGlobalGameJorrParams(&fs_ggp);
    prt_bAllowBatching = TRUE;
    // Every near tile is cached in the first frame, however slow the
    // machine: the picture does not depend on timing.
    crm_fMaxCachingTime = 1000.0f;
    shaSetDecalHolderRenderer(shaRenderDecalHolder);
    BuildScene();
  }
  void TearDown(void) override {
    shaSetDecalHolderRenderer(nullptr);
    prjSetGlobalGameJorrParams(fs_pggpSaved);
    renSetDecalCollector(fs_pfnCollector);
    decSetGlobalDecalGroups(fs_pdghSaved);
    fs_pdsc = nullptr;
    fs_pdgh = nullptr;
    prt_bAllowBatching = fs_bAllowBatching;
    crm_fMaxCachingTime = fs_fMaxCachingTime;
    timSetCurrentTime(fs_tmSaved);
    for (auto it = fs_apre.rbegin(); it != fs_apre.rend(); ++it) (*it)->DeleteSubtree();
    fs_apre.clear();
    if (fs_penPuppet != nullptr) memDeleteTypedObject(fs_penPuppet, mdTypeOf<CPuppetEntity>());
    fs_penPuppet = nullptr;
    fs_ggp.ggp_bpBulletParams = CBulletParameters();
    fs_ggp.ggp_ptxPuppetHealthBarEdge = nullptr;
    fs_ggp.ggp_ptxPuppetHealthBarTile = nullptr;
    fs_ctt.Free();
    fs_ptxTrail = fs_ptxSpark = fs_ptxBillboard = nullptr;
    renGetParticleBatch().Clear();
    for (CLightSource *pls : fs_apls) pls->DeleteSubtree();
    fs_apls.clear();
    fs_apmc.clear();
    fs_apmesh.clear();
    fs_apsp.clear();
    fs_pdc = nullptr;
    fs_ptxDecal = nullptr;
    fs_ptxParticles = nullptr;
    dcl_dbdBuildData.Clear();
    if (fs_bPrograms) {
      svcStopCrumbsBakerShader();
      svcStopParticleShader();
      svcStopPlainShader();
      tstStopModelDrawing();
    }
    fs_bs.Stop();
  }

  CShaderPreset *Material(COLOR col) {
    CShaderPreset *psp = tstNewStandardMaterial(col);
    fs_apsp.push_back(psp);
    return psp;
  }
  CModelConfiguration *Configuration(CMesh *pmesh, FLOAT fMaxDistance) {
    fs_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, fMaxDistance);
    fs_apmc.push_back(pmc);
    return pmc;
  }
  CModelRenderable *Model(CModelConfiguration *pmc, const Vector3f &vPosition, FLOAT fHeading = 0.0f) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(litHeadingPitch(fHeading, 0.0f), vPosition));
    pmr->mr_vAmbientBias = Vector3f(0.15f, 0.15f, 0.18f);
    pmr->Activate();
    fs_apre.push_back(pmr);
    return pmr;
  }
  // The decal material: the plain shader over the decal picture on the
  // decal's own coordinates.
  CDecalConfig *DecalConfig(void) {
    fs_ptxDecal = fxsDecalPicture();
    CShaderPreset *psp = cubePictureNewPlainMaterial();
    fs_apsp.push_back(psp);
    auto *psa = static_cast<CPlainShaderArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
    psa->sp_idBaseUVMap.value = IDENT("Texture");
    psa->sp_ptxBase.value = fs_ptxDecal.Get();
    psa->sp_colBase.value = 0xFFFFFFFFUL;
    fs_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    fs_pdc->dc_vSize = Vector2f(1.2f, 1.2f);
    fs_pdc->dc_pspShader = psp;
    return fs_pdc;
  }
  // A decal on the front face (facing the viewer) of a box standing at the
  // position with half size 1.
  static Matrix34f FrontFace(const Vector3f &vBox, FLOAT fX) {
    return Matrix34f(1, 0, 0, vBox.x + fX, 0, 1, 0, vBox.y + 1.0f, 0, 0, 1, vBox.z + 1.0f);
  }

  // The terrain under everything, its map baked on the device, and the
  // crumbs renderable over it with the same configuration and layout.
  void BuildTerrain(void) {
    fs_ctt.Make(Material(0xFF5A7040UL), Material(0xFFFFFFFFUL), 14.0f, 28, 0.15f,
                QuatVect(Quaternion::Identity(), Vector3f(0, -2.3f, -12)));
    fs_ctt.ctt_pmrTarget->mr_vAmbientBias = Vector3f(0.15f, 0.15f, 0.18f);
    // Leaves large enough to be seen from the viewer's height, just above
    // the ground.
    CCrumbKind &ck = fs_ctt.ctt_pccConfig->cc_ackKinds[0];
    ck.ck_vStretchRange = Vector2f(2.5f, 3.5f);
    ck.ck_fOffsetY = 0.03f;
    ck.ck_grMultiplier.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFFFFE060UL;
    fs_ctt.ctt_pmrTarget->Activate();
    CCrumbMapBaker &cmb = *fs_ctt.ctt_pclLayout->cl_cmbMapBaker;
    cmb.cmb_slWidth = 64;
    cmb.cmb_slHeight = 64;
    // The bake draws which kinds grow where from the global generator.
    mthSetRandomSeed(0x2468ACE0UL, 0x13579BDFUL);
    CCrumbMapBaker::Bake(&cmb, fs_ctt.ctt_pci);
    fs_pcr = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
    fs_pcr->as_ulFlags |= ASF_OWNERLESS;
    CCrumbInstance &ci = *fs_pcr->cr_pci;
    ci.ci_fGapSize = 0.5f;
    ci.ci_fPositionRndRatio = 0.5f;
    ci.ci_fMaxDistance = 16.0f;
    ci.ci_fFadeOutLength = 4.0f;
    ci.ci_pccConfig = fs_ctt.ctt_pccConfig.Get();
    ci.ci_pcpLayout = fs_ctt.ctt_pclLayout.Get();
    ci.ci_hmrTarget = fs_ctt.ctt_pmrTarget;
    fs_pcr->SetAbsolutePlacement(fs_ctt.ctt_pmrTarget->GetAbsolutePlacement());
    fs_pcr->Activate();
    fs_apre.push_back(fs_pcr);
  }

  // A trail shot along its -z axis from the position.
  CBulletTrailRenderable *Trail(EBulletTrailType btt, const Vector3f &vFrom, FLOAT fHeading, FLOAT fDistance) {
    CBulletTrailRenderable *pbtr = new (mdTypeOf<CBulletTrailRenderable>()) CBulletTrailRenderable;
    pbtr->as_ulFlags |= ASF_OWNERLESS;
    pbtr->btr_bttBulletTrailType = btt;
    pbtr->btr_fTargetDistance = fDistance;
    pbtr->SetAbsolutePlacement(QuatVect(litHeadingPitch(fHeading, 0.0f), vFrom));
    pbtr->Activate();
    fs_apre.push_back(pbtr);
    return pbtr;
  }
  void BuildTrails(void) {
    CBulletParameters &bp = fs_ggp.ggp_bpBulletParams;
    // The trails' own looks, not the game's tuning of them.
    bp = CBulletParameters();
    fs_ptxTrail = fxsTrailPicture(0xFFFFE080UL);
    fs_ptxSpark = fxsTrailPicture(0xFF80C0FFUL);
    bp.bp_sbtStaticBulletTrail.sbt_ptxTexture = fs_ptxTrail;
    bp.bp_sbtStaticBulletTrail.sbt_fStartWidth = 0.06f;
    bp.bp_sbtStaticBulletTrail.sbt_fEndWidth = 0.12f;
    bp.bp_ebtElectricityBulletTrail.ebt_ptxTexture = fs_ptxSpark;
    bp.bp_ebtElectricityBulletTrail.ebt_fWidth = 0.12f;
    timSetCurrentTime(Time{(SQUAD)(FXS_SHOT_TIME * 4294967296.0)});
    Trail(BTT_STATIC, Vector3f(-5.5f, 1.0f, -3), 25.0f, 14.0f);
    Trail(BTT_ELECTRICITY, Vector3f(5.5f, 1.5f, -3), -20.0f, 12.0f);
    CBillboardRenderable *pbr = new (mdTypeOf<CBillboardRenderable>()) CBillboardRenderable;
    pbr->as_ulFlags |= ASF_OWNERLESS;
    fs_ptxBillboard = fxsDecalPicture();
    pbr->re_ptxTexture = fs_ptxBillboard;
    pbr->re_colColor = 0xFFFFFFFFUL;
    pbr->re_fSizeX = 1.2f;
    pbr->re_fSizeY = 0.8f;
    pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2.2f, -12)));
    pbr->Activate();
    fs_apre.push_back(pbr);
  }

  // The particle effect between a translucent box in front of it and one
  // behind it; its quads go into the frame's batch.
  void BuildParticles(void) {
    CModelConfiguration *pmcGlass = Configuration(tstNewBoxMesh(Vector3f(0.6f, 0.6f, 0.1f), Material(0xFF60A0FFUL)), 500.0f);
    Model(pmcGlass, Vector3f(-0.3f, -1.6f, -7.5f))->mr_fFadeFactor = 0.5f;
    CModelConfiguration *pmcBack = Configuration(tstNewBoxMesh(Vector3f(1.0f, 1.0f, 0.1f), Material(0xFFFF6060UL)), 500.0f);
    Model(pmcBack, Vector3f(0.3f, -1.8f, -11.0f))->mr_fFadeFactor = 0.5f;
    CShaderPreset *psp = cubePictureNewParticleMaterial();
    fs_apsp.push_back(psp);
    fs_per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    fs_per->as_ulFlags |= ASF_OWNERLESS;
    fs_per->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.9f, -9.2f)));
    // Still particles that share a white texture and so one batch.
    Ptr<CEffect> pef = tstNewPointParticlesEffect();
    fs_ptxParticles = tstNewWhiteParticleTexture();
    const IDENT idDiffuse("diffuse texture");
    const struct {
      Vector3f vOffset;
      FLOAT fSide;
      COLOR col;
    } aParticles[] = {{Vector3f(-0.5f, 0.0f, 0.0f), 0.6f, 0xFFFFA040UL},
                      {Vector3f(0.1f, 0.4f, -0.2f), 0.7f, 0xFFFFE060UL},
                      {Vector3f(0.6f, -0.2f, 0.3f), 0.5f, 0xFFFF6020UL}};
    for (const auto &p : aParticles) {
      tstAddPointParticle(*pef, psp, p.vOffset, p.fSide, p.col, TRUE, tstNewTextureModifiers(idDiffuse, fs_ptxParticles.Get()));
    }
    fs_per->SetParticleEffect(pef.Get(), 1.0f, 1.0f);
    fs_per->StartEffect(FALSE);
    fs_per->er_ei.ei_bBatched = TRUE;
    fs_per->Activate();
    fs_apre.push_back(fs_per);
  }

  // Crumbs in the cached tiles of the crumbs renderable.
  INDEX CountCachedCrumbs(void) const {
    const CCrumbsCache *pcc = fs_pcr->cr_pci->ci_pccCache;
    INDEX ct = 0;
    if (pcc != nullptr) {
      for (INDEX i = 0; i < pcc->cc_actcTiles.Count(); i++) ct += pcc->cc_actcTiles[i].ctc_ctCrumbs;
    }
    return ct;
  }
  // A puppet at 60 of 100 health; its bar floats over the left box.
  void BuildHealthBar(void) {
    fs_penPuppet = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
    fs_penPuppet->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    fs_penPuppet->en_pppPuppetParams->pp_phpHealth.php_fHealthBarSize = 1.6f;
    fs_penPuppet->SetHealth(60);
    fs_penPuppet->SetMaxHealth(100);
    fs_penPuppet->en_pnfNetFlags = PNF_ALIVE;
    fs_ggp.ggp_ptxPuppetHealthBarEdge = fxsTrailPicture(0xFFE0E0E0UL);
    fs_ggp.ggp_ptxPuppetHealthBarTile = fxsTrailPicture(0xFF808080UL);
    CPuppetHealthRenderable *pre = new (mdTypeOf<CPuppetHealthRenderable>()) CPuppetHealthRenderable;
    pre->as_penOwner = fs_penPuppet;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-2.6f, 0.6f, -7)));
    pre->Activate();
    fs_apre.push_back(pre);
  }

  // Frames at the moment the trails are seen, with the same random draws.
  void RenderFrame(void) {
    timSetCurrentTime(Time{(SQUAD)(FXS_SEEN_TIME * 4294967296.0)});
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF0UL);
    fs_bs.RenderFrame();
  }

  void BuildScene(void) {
    BuildTerrain();
    BuildTrails();
    BuildParticles();
    BuildHealthBar();
    CModelConfiguration *pmcBox = Configuration(tstNewBoxMesh(Vector3f(1, 1, 1), Material(0xFF9090A0UL)), 500.0f);
    const Vector3f vLeft(-2.6f, -2, -7), vRight(2.6f, -2, -7);
    fs_pmrLeft = Model(pmcBox, vLeft);
    fs_pmrRight = Model(pmcBox, vRight);
    fs_pmrRight->SetStretch(Vector3f(-1, 1, 1));
    CDecalConfig *pdc = DecalConfig();
    // The same dynamic decal spawned on both, without a random turn: the
    // mirrored box shows it as in the world.
    fs_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
    fs_pdgh->dgh_adgcGroups.New(1);
    fs_pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("Scene");
    decSetGlobalDecalGroups(fs_pdgh.Get());
    renSetUpCurrentWorldDecals();
    renSetDecalCollector(renCollectModelDecals);
    fs_pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    fs_pdsc->dsc_pdcDecal = pdc;
    fs_pdsc->dsc_bRandomRotation = FALSE;
    renAddDynamicDecal(fs_pdsc, FrontFace(vLeft, 0.2f), IDENT("Scene"), FALSE, 1.0f, 1.0f);
    renAddDynamicDecal(fs_pdsc, FrontFace(vRight, 0.2f), IDENT("Scene"), FALSE, 1.0f, 1.0f);
    // And one mirrored by its size factors on the left box's side.
    CStaticStackArray<SDecalTarget> adt;
    const Matrix34f mSide(0, 0, 1, vLeft.x + 1.0f, 0, 1, 0, vLeft.y + 1.2f, -1, 0, 0, vLeft.z);
    renCollectModelDecals(100, pdc, mSide, Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(-0.6f, 0.6f), adt);

    Light<CDistantLightSource>(QuatVect(litHeadingPitch(-35.0f, -50.0f), Vector3f(0, 0, 0)), Color3f(0.9f, 0.9f, 0.8f),
                               Box3f(-50, -50, -100, 50, 50, 100));
  }
  template<class T> T *Light(const QuatVect &qv, const Color3f &col, const Box3f &boxInfluence) {
    return litNewLight<T>(qv, col, boxInfluence, fs_apls, fs_apre);
  }
};
