// Debris destruction effects in a test world: the gibs switch and the debris
// budget, pieces that a network client leaves to the server, the launch of
// a piece, repeatable pieces, substitutes, the world's judgement of pieces,
// and a broken object whose destruction configuration throws its debris and
// plays its particle effects the same way on every run within the budget.

#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

CScriptInterface *DbeCreateInterface(void) { return scrCreateInterface(); }

// An entry whose ranges are points: every piece of it is the same.
CWeightedModel &DbeAddModel(CDFXDebris &dfx, CModelConfiguration *pmc, INDEX iWeight, DebrisCollision dc) {
  CWeightedModel &wm = dfx.dfxd_awmWeightedModels.Push();
  wm.wm_iWeight = iWeight;
  wm.wm_pmcModelConfiguration = pmc;
  wm.wm_fStretchMin = wm.wm_fStretchMax = 1.0f;
  wm.wm_fMinVelocity = wm.wm_fMaxVelocity = 5.0f;
  wm.wm_fMinRotation = wm.wm_fMaxRotation = 90.0f;
  wm.wm_fLifeMin = wm.wm_fLifeMax = 1.0f;
  wm.wm_dcCollision = dc;
  return wm;
}

// What the pieces in the world are: model, position and launch velocity.
struct SPiece {
  CModelConfiguration *pc_pmc;
  Vector3f pc_vPosition;
  Vector3f pc_vVelocity;
  FLOAT pc_fStretch;
  BOOL operator==(const SPiece &pc) const {
    return pc_pmc == pc.pc_pmc && pc_vPosition == pc.pc_vPosition && pc_vVelocity == pc.pc_vVelocity &&
           pc_fStretch == pc.pc_fStretch;
  }
};

// What a particle effect entity plays, and where.
struct SPlayedEffect {
  CEffect *pe_pef;
  QuatVect pe_qvPlacement;
  BOOL operator==(const SPlayedEffect &pe) const {
    return pe_pef == pe.pe_pef && pe_qvPlacement == pe.pe_qvPlacement;
  }
};

// A one-shot atom that lives longer than a test's world steps.
Ptr<CEffect> DbeNewAtomEffect(FLOAT fSize) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  pef->ef_fEffectLifeTime = 2.0f;
  CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
  pape->ape_fSize = fSize;
  pef->ef_cpeParticleEffects.Add(pape);
  return pef;
}

// A simulation running the world for the scope: effects then start on the
// game's clock. The world stays current after it.
struct SRunningSimulation {
  CSimulation *rs_psimSaved = simGetCurrentSimulation();
  CSimulation rs_sim;
  explicit SRunningSimulation(CWorld *pwo) {
    rs_sim.sim_pwoWorld = pwo;
    simSetCurrentSimulation(&rs_sim);
  }
  ~SRunningSimulation() {
    CWorld *pwo = rs_sim.sim_pwoWorld.Get();
    simSetCurrentSimulation(rs_psimSaved);
    wldSetCurrentWorld(pwo, FALSE);
  }
  SRunningSimulation(const SRunningSimulation &) = delete;
  SRunningSimulation &operator=(const SRunningSimulation &) = delete;
};

// A state that leaves out one effect and puts another in place of a third.
class CSubstitutingState : public CNullProjectInstance {
public:
  CBaseDFX *ss_pdfxLeftOut = nullptr;
  CBaseDFX *ss_pdfxReplaced = nullptr;
  CBaseDFX *ss_pdfxSubstitute = nullptr;
  CBaseDFX *GetDestructionEffectSubstitute(CBaseDFX *pdfx) override {
    if (pdfx == ss_pdfxLeftOut) return nullptr;
    if (pdfx == ss_pdfxReplaced) return ss_pdfxSubstitute;
    return pdfx;
  }
};

class DebrisEffect : public testing::Test {
protected:
  CResourceFile *de_prfModule = nullptr;
  CWorld *de_pwo = nullptr;
  CFixedTimeGame *de_pgame = nullptr;
  CProjectInstance *de_ppiSaved = prjGetProjectInstance();
  CTestWorldInfo de_wi;
  Ptr<CModelConfiguration> de_pmcObject, de_pmcSmall, de_pmcLarge;
  CModelRenderable *de_pmr = nullptr;
  Time de_tmSaved = tim_tmCurrentTime;
  INDEX de_iOffset = mthGetRandomTableOffset();
  SRandomState de_rsSaved = mth_rsRandom;
  SNetworkState de_nsSaved = netGetState();
  BOOL de_bGibs = prj_bAllowGibs;
  INDEX de_ctMax = prj_ctMaxDebris, de_ctMaxCoop = prj_ctMaxDebrisCoop;
  FLOAT de_fCull = prj_fDebrisScreenSizeRatioCull;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    prjRegisterCollisionCategories();
    scrSetInterfaceFactory(&DbeCreateInterface);
    mthInitRandomVectorTable();
    de_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"), de_prfModule, 0x16013);
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CStaticModelEntity", "CStaticModelProperties"), de_prfModule, 0xA);
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CParticleEffectEntity", "CParticleEffectProperties"), de_prfModule,
      0xB);
    de_pgame = new CFixedTimeGame;
    prjSetProjectInstance(de_pgame);
    de_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(de_pwo, FALSE);
    wldSetWorldInfo(&de_wi);
    // The scheduled calls count from the world's clock: it starts at the game's time.
    StepWorld(10.0);
    prj_bAllowGibs = TRUE;
    prj_ctMaxDebris = 50;
    prj_ctMaxDebrisCoop = 20;
    netSetState(SNetworkState());

    de_pmcSmall = tstBoxMechanismModel(0.5f);
    de_pmcLarge = tstBoxMechanismModel(1.0f);
    de_pmcObject = CModelConfiguration::CreateObject();
    de_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    de_pmr->as_ulFlags |= ASF_OWNERLESS;
    de_pmr->SetModelConfiguration(de_pmcObject.Get());
    de_pmr->SetAbsolutePlacement(
      QuatVect(mthAnglesToQuaternion(Vector3f(0.7f, -0.3f, 1.1f)), Vector3f(4, 10, -2)));
  }
  void TearDown() override {
    for (CDebrisEntity *pen : Pieces()) pen->Delete();
    de_pmr->DeleteSubtree();
    wldSetWorldInfo(nullptr);
    wldSetCurrentWorld(nullptr, FALSE);
    delete de_pgame;
    prjSetProjectInstance(de_ppiSaved);
    obDeleteObject(de_prfModule);
    scrSetInterfaceFactory(nullptr);
    timSetCurrentTime(de_tmSaved);
    mthSetRandomTableOffset(de_iOffset);
    mth_rsRandom = de_rsSaved;
    netSetState(de_nsSaved);
    prj_bAllowGibs = de_bGibs;
    prj_ctMaxDebris = de_ctMax;
    prj_ctMaxDebrisCoop = de_ctMaxCoop;
    prj_fDebrisScreenSizeRatioCull = de_fCull;
  }
  void StepTo(DOUBLE dSeconds) {
    de_pgame->ftg_tmNow = simSecondsToTime(dSeconds);
    timSetCurrentTime(de_pgame->ftg_tmNow);
  }
  // One step of the entities, then the deletions they scheduled.
  void StepWorld(DOUBLE dSeconds) {
    StepTo(dSeconds);
    de_pwo->wo_psdScripting->Step();
    de_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  std::vector<CDebrisEntity *> Pieces(void) {
    std::vector<CDebrisEntity *> apen;
    for (INDEX i = 0; i < de_pwo->wo_cenEntities.Count(); i++) {
      if (CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(de_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  std::vector<SPiece> Described(void) {
    std::vector<SPiece> apc;
    for (CDebrisEntity *pen : Pieces()) {
      apc.push_back({pen->en_pmcDebrisModel.Get(), pen->en_qvOriginalPlacement.v, pen->en_vLaunchVelocity,
                     pen->en_fStretch});
    }
    return apc;
  }
  CJorrDFXParams Params(void) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = de_pmr;
    return dep;
  }
  // Spawns the effect once and gives the pieces it made, the world then
  // cleared of debris.
  std::vector<SPiece> Thrown(CDFXDebris &dfx, CBaseDFX *pdfxSubstitute = nullptr) {
    CJorrDFXParams dep = Params();
    dfx.Spawn(&dep, FALSE, pdfxSubstitute != nullptr ? pdfxSubstitute : &dfx);
    std::vector<SPiece> apc = Described();
    for (CDebrisEntity *pen : Pieces()) pen->Delete();
    return apc;
  }
  static CDFXDistributionBox *NewBox(CDFXDebris &dfx, INDEX ctPlacements) {
    CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
    pddb->dfxdb_ctPlacements = ctPlacements;
    pddb->dfxdl_bResetOrientation = FALSE;
    dfx.bde_pdepDistribution = pddb;
    return pddb;
  }
};

}  // namespace

TEST_F(DebrisEffect, GibsOffKeepOnlyEffectsWithoutMeaningAndABudgetBelowOneThrowsNothing) {
  CDFXDebris dfx;
  NewBox(dfx, 4);
  DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  prj_bAllowGibs = FALSE;
  EXPECT_EQ(Thrown(dfx).size(), 4u);
  dfx.bde_idMeaning = IDENT("Gore");
  EXPECT_TRUE(Thrown(dfx).empty());
  prj_bAllowGibs = TRUE;
  EXPECT_EQ(Thrown(dfx).size(), 4u);

  prj_ctMaxDebris = 0;
  EXPECT_TRUE(Thrown(dfx).empty());
  // A cooperative game has a budget of its own, even a larger one.
  de_pgame->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  prj_ctMaxDebrisCoop = 80;
  EXPECT_EQ(prjGetMaxDebris(), 80);
  EXPECT_EQ(Thrown(dfx).size(), 4u);
  prj_ctMaxDebrisCoop = 0;
  prj_ctMaxDebris = 50;
  EXPECT_TRUE(Thrown(dfx).empty());
}

TEST_F(DebrisEffect, OnAClientAFirstPieceThatHitsEverythingEndsTheSpawnBeforeAnythingIsMade) {
  CDFXDebris dfx;
  NewBox(dfx, 2);
  DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  DbeAddModel(dfx, de_pmcLarge.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  // The entry of the first placement collides with everything, the other
  // with solids only.
  const INDEX iFirst = dfx.ChooseModel(0, dfx.GetTotalWeight());
  ASSERT_GE(iFirst, 0);
  EXPECT_NE(dfx.ChooseModel(1, dfx.GetTotalWeight()), iFirst);
  dfx.dfxd_awmWeightedModels[iFirst].wm_dcCollision = DC_COLLIDE_WITH_EVERYTHING;
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  ASSERT_TRUE(netIsClient());
  EXPECT_TRUE(Thrown(dfx).empty());
  netSetState(SNetworkState());
  EXPECT_EQ(Thrown(dfx).size(), 2u);
}

TEST_F(DebrisEffect, APieceWithTheDefaultDirectionUpFliesStraightUpInWorldSpace) {
  CDFXDebris dfx;
  NewBox(dfx, 3);
  dfx.bde_bTransferVelocity = FALSE;
  CWeightedModel &wm = DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  wm.wm_bResetVelocityToDefault = TRUE;
  wm.wm_vDefaultVelocity = Vector3f(0, 7, 0);  // normalised before use
  const Matrix34f mParent = QuatVect(mthAnglesToQuaternion(Vector3f(1.0f, 0.4f, -2.0f)), Vector3f(1, 2, 3)).ToMatrix();
  const Matrix34f mPlacement =
    QuatVect(mthAnglesToQuaternion(Vector3f(-0.5f, 1.2f, 0.3f)), Vector3f(0, 1, 0)).ToMatrix();
  CDebrisLaunchParams dlp;
  ASSERT_TRUE(dfx.PreparePiece(dlp, mParent, mPlacement, 0, 1, 1.0f, nullptr, Vector3f(0, 0, 0), FALSE, 77));
  const Vector3f vWorld = (mParent * mPlacement).TransformDirection(dlp.dlp_vLaunchVelocityRel);
  EXPECT_NEAR(vWorld.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vWorld.y, 5.0f, 1e-4f);
  EXPECT_NEAR(vWorld.z, 0.0f, 1e-4f);
  // The debris properties turn it into world space with the piece's rotation.
  for (const SPiece &pc : Thrown(dfx)) {
    EXPECT_NEAR(pc.pc_vVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pc.pc_vVelocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(pc.pc_vVelocity.z, 0.0f, 1e-4f);
  }
  // The parent's velocity comes on top when transferred.
  dfx.bde_bTransferVelocity = TRUE;
  ASSERT_TRUE(dfx.PreparePiece(dlp, mParent, mPlacement, 0, 1, 1.0f, nullptr, Vector3f(2, 0, 0), FALSE, 77));
  const Vector3f vMoving = (mParent * mPlacement).TransformDirection(dlp.dlp_vLaunchVelocityRel);
  EXPECT_NEAR(vMoving.x, 2.0f, 1e-4f);
  EXPECT_NEAR(vMoving.y, 5.0f, 1e-4f);
  // Without weighted models no piece is chosen; a huge weight sum is no
  // overflow.
  CDFXDebris dfxEmpty;
  EXPECT_FALSE(dfxEmpty.PreparePiece(dlp, mParent, mPlacement, 0, 0, 1.0f, nullptr, Vector3f(0, 0, 0), FALSE, 1));
  EXPECT_EQ(dlp.dlp_pmcDebrisModel.Get(), nullptr);
  EXPECT_TRUE(Thrown(dfxEmpty).empty());
  DbeAddModel(dfxEmpty, de_pmcSmall.Get(), 0x7FFFFFFF, DC_IGNORE_ALL);
  DbeAddModel(dfxEmpty, de_pmcLarge.Get(), 0x7FFFFFFF, DC_IGNORE_ALL);
  EXPECT_EQ(dfxEmpty.GetTotalWeight(), 2 * (SQUAD)0x7FFFFFFF);
  EXPECT_EQ(dfxEmpty.ChooseModel(0, dfxEmpty.GetTotalWeight()), 0);
}

TEST_F(DebrisEffect, PointRangesGiveTheSamePieceAndTheSameEffectRepeatsUntilTheTableMoves) {
  CDFXDebris dfx;
  NewBox(dfx, 5);
  DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  const Matrix34f mParent = Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, 0));
  CDebrisLaunchParams dlpA, dlpB;
  ASSERT_TRUE(dfx.PreparePiece(dlpA, mParent, mParent, 0, 1, 2.0f, nullptr, Vector3f(0, 0, 0), FALSE, 3));
  ASSERT_TRUE(dfx.PreparePiece(dlpB, mParent, mParent, 0, 1, 2.0f, nullptr, Vector3f(0, 0, 0), FALSE, 900));
  EXPECT_EQ(dlpA.dlp_vLaunchVelocityRel, dlpB.dlp_vLaunchVelocityRel);
  EXPECT_NEAR(Length(dlpA.dlp_vLaunchVelocityRel), 5.0f, 1e-5f);
  const FLOAT fSpin = 90.0f * 3.14159265f / 180.0f;
  EXPECT_NEAR(dlpA.dlp_vLaunchRotationEul.x, fSpin, 1e-5f);
  EXPECT_EQ(dlpA.dlp_vLaunchRotationEul, dlpB.dlp_vLaunchRotationEul);
  EXPECT_EQ(dlpA.dlp_fStretch, 2.0f);  // times the model's stretch
  EXPECT_EQ(dlpB.dlp_fStretch, 2.0f);
  EXPECT_EQ(dlpA.dlp_fLifeTime, 1.0f);
  EXPECT_EQ(dlpB.dlp_fLifeTime, 1.0f);

  // The editor's box unites the pieces' model boxes at the placements.
  Box3f boxExpected = Box3f::Empty();
  for (INDEX i = 0; i < 5; i++) {
    QuatVect qv;
    dfx.GetDistribution()->GetPlacement(qv, i, 3 + i);
    boxExpected.Include(mthTransformBox(qv.ToMatrix(), de_pmcSmall->GetBoundingBox()));
  }
  EXPECT_EQ(dfx.GetEditorBox(3, dfx_boxUnit), boxExpected);

  const std::vector<SPiece> apcFirst = Thrown(dfx);
  ASSERT_EQ(apcFirst.size(), 5u);
  EXPECT_EQ(Thrown(dfx), apcFirst);
  mthSetRandomTableOffset(de_iOffset + 3);
  EXPECT_NE(Thrown(dfx), apcFirst);
}

TEST_F(DebrisEffect, ASubstituteGivesItsModelsUnlessNamedOriginalAndTheStateMayLeaveEffectsOut) {
  CDFXDebris dfx;
  NewBox(dfx, 3);
  DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  CDFXDebris dfxOther;
  NewBox(dfxOther, 3);
  DbeAddModel(dfxOther, de_pmcLarge.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  for (const SPiece &pc : Thrown(dfx, &dfxOther)) EXPECT_EQ(pc.pc_pmc, de_pmcLarge.Get());
  dfxOther.bde_idName = IDENT("Original");
  const std::vector<SPiece> apcOwn = Thrown(dfx, &dfxOther);
  ASSERT_EQ(apcOwn.size(), 3u);
  for (const SPiece &pc : apcOwn) EXPECT_EQ(pc.pc_pmc, de_pmcSmall.Get());
  // A substitute without a model for the placement ends the spawn.
  CDFXDebris dfxNone;
  EXPECT_TRUE(Thrown(dfx, &dfxNone).empty());

  // The configuration asks the application state for each effect.
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  CDFXDebris *pdfxA = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDebris *pdfxB = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  DbeAddModel(*pdfxA, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  DbeAddModel(*pdfxB, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  pdc->dc_cdeEffects.Add(pdfxA);
  pdc->dc_cdeEffects.Add(pdfxB);
  CJorrDFXParams dep = Params();
  pdc->Spawn(&dep);
  EXPECT_EQ(Pieces().size(), 2u);  // outside an application both play
  for (CDebrisEntity *pen : Pieces()) pen->Delete();
  CSubstitutingState ss;
  ss.ss_pdfxLeftOut = pdfxA;
  ss.ss_pdfxReplaced = pdfxB;
  ss.ss_pdfxSubstitute = &dfxOther;  // of the same class, named "Original"
  IProjectInstance *ppiSaved = appGetCurrentState();
  appSetCurrentState(&ss);
  pdc->Spawn(&dep);
  appSetCurrentState(ppiSaved);
  const std::vector<SPiece> apc = Described();
  ASSERT_EQ(apc.size(), 1u);
  EXPECT_EQ(apc[0].pc_pmc, de_pmcSmall.Get());
  obDeleteObject(pdc);
}

TEST_F(DebrisEffect, TheWorldJudgesPiecesByApparentSizeAndKeepsToTheBudget) {
  // Without a player or a recorded view every piece looks the same.
  EXPECT_EQ(de_wi.GetApparentSize(nullptr, Vector3f(0, 0, 0), 1.0f), 0.0f);
  EXPECT_EQ(de_wi.GetApparentSize(de_pmcSmall.Get(), Vector3f(0, 0, 0), 1.0f), 1.0f);
  // With a player and a view: the size over the distance, widened by a
  // narrow field of view.
  class CViewedWorldInfo : public CTestWorldInfo {
  public:
    BOOL HasActivePlayer(void) override { return TRUE; }
  } wiViewed;
  wiViewed.en_qvLastRenderedView = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 10));
  const Box3f box = de_pmcSmall->GetBoundingBox();
  const FLOAT fDiagonal = Length(Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0));
  EXPECT_NEAR(wiViewed.GetApparentSize(de_pmcSmall.Get(), Vector3f(0, 0, 0), 2.0f), fDiagonal * 2.0f / 10.0f, 1e-5f);
  wiViewed.en_fLastRenderedFOVDeg = 60.0f;
  EXPECT_NEAR(wiViewed.GetScreenSizeRatio(Vector3f(0, 0, 0), de_pmcSmall.Get(), 2.0f),
              fDiagonal * 2.0f / 10.0f / std::tan(3.14159265f / 6.0f), 1e-5f);
  // A piece in the viewer's eye and a view without a sane angle divide by
  // nothing.
  EXPECT_EQ(wiViewed.GetScreenSizeRatio(Vector3f(0, 0, 10), de_pmcSmall.Get(), 1.0f), 3e38f);
  wiViewed.en_fLastRenderedFOVDeg = 0.0f;
  EXPECT_TRUE(std::isfinite(wiViewed.GetScreenSizeRatio(Vector3f(0, 0, 0), de_pmcSmall.Get(), 1.0f)));

  prj_fDebrisScreenSizeRatioCull = 0.5f;
  EXPECT_FALSE(de_wi.AdmitDebris(0.4f));
  EXPECT_TRUE(de_wi.AdmitDebris(0.6f));

  CDFXDebris dfx;
  NewBox(dfx, 6);
  DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  prj_ctMaxDebris = 2;
  CJorrDFXParams dep = Params();
  dfx.Spawn(&dep, FALSE, &dfx);
  // Every piece looks as large as the older ones: none beyond the budget
  // is wanted.
  EXPECT_EQ(de_wi.en_cenLiveDebris.Count(), 2);
  EXPECT_EQ(Pieces().size(), 2u);
  EXPECT_FALSE(de_wi.CanCreateDebris(1.0f));
  EXPECT_TRUE(de_wi.CanCreateDebris(1.5f));
  // A larger piece gets in, and the oldest of the smallest makes room.
  CDebrisEntity *penOldest = de_wi.en_cenLiveDebris[0];
  CDebrisEntity *penSecond = de_wi.en_cenLiveDebris[1];
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = de_pmcLarge;
  CDebrisEntity *penNew = pdp->CreateEffectEntity(dlp);
  obDeleteObject(pdp);
  ASSERT_NE(penNew, nullptr);
  ASSERT_EQ(de_wi.en_cenLiveDebris.Count(), 2);
  EXPECT_EQ(de_wi.en_cenLiveDebris[0], penSecond);
  EXPECT_EQ(de_wi.en_cenLiveDebris[1], penNew);
  (void)penOldest;
  StepWorld(10.01);
  EXPECT_EQ(Pieces().size(), 2u);
  // Pieces go once their life is over.
  StepWorld(20.0);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(de_wi.en_cenLiveDebris.Count(), 0);
}

TEST_F(DebrisEffect, TheNewestPieceIsNeverTheOneDestroyedAndMovingPiecesHaveALimit) {
  const INDEX ctMovingSaved = prj_ctMaxMovingDebris;
  auto NewPiece = [this](void) {
    CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
    CDebrisLaunchParams dlp;
    dlp.dlp_pmcDebrisModel = de_pmcSmall;
    dlp.dlp_vLaunchVelocityRel = Vector3f(0, 5, 0);
    CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
    obDeleteObject(pdp);
    return pen;
  };
  prj_ctMaxDebris = 1;
  CDebrisEntity *penA = NewPiece();
  ASSERT_EQ(de_wi.en_cenLiveDebris.Count(), 1);
  CDebrisEntity *penB = NewPiece();
  ASSERT_EQ(de_wi.en_cenLiveDebris.Count(), 1);
  EXPECT_EQ(de_wi.en_cenLiveDebris[0], penB);
  EXPECT_NE(penA, penB);

  // With no moving piece allowed the older moving ones go, never the new one.
  prj_ctMaxDebris = 50;
  prj_ctMaxMovingDebris = 0;
  ASSERT_TRUE(penB->GetMechanism() != nullptr && penB->GetMechanism()->IsMoving());
  CDebrisEntity *penC = NewPiece();
  ASSERT_EQ(de_wi.en_cenLiveDebris.Count(), 1);
  EXPECT_EQ(de_wi.en_cenLiveDebris[0], penC);
  EXPECT_TRUE(de_wi.en_bAllowDebrisCreation);

  // A limit of 0 lists nothing, and no piece may be made.
  de_wi.RemoveDebris(penC);
  prj_ctMaxDebris = 0;
  de_wi.AddDebris(penC);
  EXPECT_EQ(de_wi.en_cenLiveDebris.Count(), 0);
  EXPECT_FALSE(de_wi.CanCreateDebris(0.5f));
  prj_ctMaxMovingDebris = ctMovingSaved;
}

TEST_F(DebrisEffect, ABrokenObjectThrowsTheSamePiecesOnEveryRunWithinTheBudget) {
  // A static model whose destruction configuration throws two kinds of
  // debris from eight placements, with a budget of five, and plays two
  // weighted particle effects (3 : 1) at four placements of a box.
  Ptr<CModelConfiguration> pmcObject = tstBoxMechanismModel(2.0f);
  pmcObject->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pmcObject->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDistributionSphere *pdds = new (mdTypeOf<CDFXDistributionSphere>()) CDFXDistributionSphere;
  pdds->dfxds_ctPlacements = 8;
  pdfx->bde_pdepDistribution = pdds;
  CWeightedModel &wmSmall = DbeAddModel(*pdfx, de_pmcSmall.Get(), 3, DC_COLLIDE_WITH_SOLIDS);
  wmSmall.wm_fMaxVelocity = 9.0f;
  wmSmall.wm_doDisturbVelocity.do_fHMax = 30.0f;
  DbeAddModel(*pdfx, de_pmcLarge.Get(), 1, DC_COLLIDE_WITH_EVERYTHING);
  pdc->dc_cdeEffects.Add(pdfx);
  CDFXParticles *pdfxp = new (mdTypeOf<CDFXParticles>()) CDFXParticles;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_ctPlacements = 4;
  pddb->dfxdl_bResetOrientation = FALSE;
  pdfxp->bde_pdepDistribution = pddb;
  pdfxp->dfxp_fRndBase = 0.4f;
  const Ptr<CEffect> apef[2] = {DbeNewAtomEffect(1.0f), DbeNewAtomEffect(3.0f)};
  for (INDEX i = 0; i < 2; i++) {
    CWeightedParticlesEffect &wpe = pdfxp->dfxp_awpefWeightedParticleEffects.Push();
    wpe.wpe_iWeight = i == 0 ? 3 : 1;
    wpe.wpe_pefEffect = apef[i];
  }
  pdc->dc_cdeEffects.Add(pdfxp);
  prj_ctMaxDebris = 5;
  const SRunningSimulation rs(de_pwo);

  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = pmcObject;
  psmp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(0.3f, 0, 0)), Vector3f(0, 5, 0));
  CStaticModelEntity *penObject = dynamic_cast<CStaticModelEntity *>(psmp->CBaseProperties::CreateEntity());
  ASSERT_NE(penObject, nullptr);
  // The particle effect entities in the world, each then deleted.
  auto Played = [&]() {
    std::vector<SPlayedEffect> ape;
    std::vector<CParticleEffectEntity *> apen;
    for (INDEX i = 0; i < de_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CParticleEffectEntity *>(de_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    for (CParticleEffectEntity *pen : apen) {
      EXPECT_TRUE(pen->en_bSpawnedEffect);
      ape.push_back({pen->en_pre != nullptr ? pen->en_pre->er_ei.GetEffect() : nullptr,
                     static_cast<CEntity *>(pen)->GetPlacement()});
      pen->Delete();
    }
    return ape;
  };
  // Each run breaks the object and then clears its debris and effects away.
  auto Break = [&](std::vector<SPlayedEffect> &apeOut) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = penObject->GetModelRenderable();
    dep.dep_penOwner = penObject;
    dep.dep_vVelocity = Vector3f(0, 0, 1);
    pmcObject->mc_pdhDestructions->dh_cdcConfigs[0]->Spawn(&dep);
    StepWorld(10.05);
    EXPECT_LE(Pieces().size(), 5u);
    EXPECT_LE(de_wi.en_cenLiveDebris.Count(), 5);
    const std::vector<SPiece> apc = Described();
    for (CDebrisEntity *pen : Pieces()) {
      // Each piece is a body of its model's mechanism, launched.
      CBody *pbo = pen->GetMechanism() != nullptr ? pen->GetMechanism()->GetRootAspect() : nullptr;
      EXPECT_NE(pbo, nullptr);
      if (pbo != nullptr) {
        EXPECT_EQ(pbo->GetLinearVelocity(), pen->en_vLaunchVelocity);
      }
      EXPECT_EQ(pen->en_henOwner.Get(), penObject);
      pen->Delete();
    }
    apeOut = Played();
    StepTo(10.0);
    return apc;
  };
  std::vector<SPlayedEffect> apeFirst, ape;
  const std::vector<SPiece> apcFirst = Break(apeFirst);
  EXPECT_EQ(apcFirst.size(), 5u);
  // Both effects play, by their weights, each at a placement of its own.
  ASSERT_EQ(apeFirst.size(), 4u);
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(std::count_if(apeFirst.begin(), apeFirst.end(),
                            [&](const SPlayedEffect &pe) { return pe.pe_pef == apef[i].Get(); }),
              i == 0 ? 3 : 1);
  }
  for (size_t i = 0; i < apeFirst.size(); i++) {
    for (size_t j = i + 1; j < apeFirst.size(); j++) {
      EXPECT_NE(apeFirst[i].pe_qvPlacement.v, apeFirst[j].pe_qvPlacement.v) << i << " " << j;
    }
  }
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    EXPECT_EQ(Break(ape), apcFirst);
    EXPECT_EQ(ape, apeFirst);
  }
  penObject->Delete();
  obDeleteObject(psmp);
}

TEST_F(DebrisEffect, APieceStainsTheSolidsItTouchesRestingOrHitting) {
  Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  for (const char *strTerm : {"HitStain", "RestStain"}) {
    CDecalInScheme &dis = pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT(strTerm);
    dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  }
  CJorrCustomModelData *pjcmd = mdlNewCustomModelData();
  pjcmd->jcmd_pdsDecalScheme = pds;
  de_pmcSmall->mc_pcmdScheme = pjcmd;
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = de_pmcSmall;
  CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
  obDeleteObject(pdp);
  ASSERT_NE(pen, nullptr);
  CBody *pbo = pen->GetMechanism()->GetRootAspect();
  ASSERT_NE(pbo, nullptr);
  CPrimitiveHull *phuSolid = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuSolid->SetCollisionType(CCollisionCategory("solid"));
  CPrimitiveHull *phuCharacter = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuCharacter->SetCollisionType(CCollisionCategory("character"));
  SContactNotification cn;
  cn.cn_vNormal = Vector3f(0, 1, 0);
  const CStainEffectManager &sem = pen->en_semStainEffectManager;

  // Still on a solid: a rest stain, which does not count.
  pbo->SetLinearVelocity(Vector3f(0, 0, 0));
  cn.cn_phuOther = phuSolid;
  cn.cn_vPoint = Vector3f(1, 0, 0);
  pen->OnTouch(cn);
  EXPECT_EQ(sem.sem_vLastStainPoint, Vector3f(1, 0, 0));
  EXPECT_EQ(sem.sem_ctHitStainsApplied, 0);
  // Moving: a hit stain.
  pbo->SetLinearVelocity(Vector3f(3, -5, 0));
  cn.cn_vPoint = Vector3f(10, 0, 0);
  pen->OnTouch(cn);
  EXPECT_EQ(sem.sem_vLastStainPoint, Vector3f(10, 0, 0));
  EXPECT_EQ(sem.sem_ctHitStainsApplied, 1);
  // What is not a solid takes no stain.
  cn.cn_phuOther = phuCharacter;
  cn.cn_vPoint = Vector3f(30, 0, 0);
  pen->OnTouch(cn);
  EXPECT_EQ(sem.sem_vLastStainPoint, Vector3f(10, 0, 0));
  phuSolid->DeleteSubtree();
  phuCharacter->DeleteSubtree();
  de_pmcSmall->mc_pcmdScheme = nullptr;
}

TEST_F(DebrisEffect, WeightsOneAndThreeOverFourPlacementsGiveOneAndThreePieces) {
  for (const FLOAT fRndBase : {0.0f, 0.4f, 0.95f}) {
    CDFXDebris dfx;
    dfx.dfxd_fRndBase = fRndBase;
    NewBox(dfx, 4);
    DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
    DbeAddModel(dfx, de_pmcLarge.Get(), 3, DC_COLLIDE_WITH_SOLIDS);
    INDEX actChosen[2] = {0, 0};
    for (INDEX i = 0; i < 4; i++) {
      const INDEX iModel = dfx.ChooseModel(i, dfx.GetTotalWeight());
      ASSERT_TRUE(iModel == 0 || iModel == 1) << iModel;
      actChosen[iModel]++;
    }
    EXPECT_EQ(actChosen[0], 1) << fRndBase;
    EXPECT_EQ(actChosen[1], 3) << fRndBase;
  }
}

TEST_F(DebrisEffect, WithoutModelsTheBoxIsTheUnitCubeAndWithoutWeightsItIsEmpty) {
  CDFXDebris dfx;
  NewBox(dfx, 4);
  EXPECT_EQ(dfx.GetEditorBox(0, dfx_boxUnit), dfx_boxUnit);
  // Weights of 0 and below choose nothing: no piece contributes.
  DbeAddModel(dfx, de_pmcSmall.Get(), 0, DC_COLLIDE_WITH_SOLIDS);
  DbeAddModel(dfx, de_pmcLarge.Get(), -4, DC_COLLIDE_WITH_SOLIDS);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(dfx.ChooseModel(i, dfx.GetTotalWeight()), -1);
  EXPECT_EQ(dfx.GetEditorBox(0, dfx_boxUnit), Box3f::Empty());
  EXPECT_TRUE(Thrown(dfx).empty());
  // A model entry without a model is left out of the box too.
  dfx.dfxd_awmWeightedModels[0].wm_iWeight = 1;
  dfx.dfxd_awmWeightedModels[0].wm_pmcModelConfiguration = nullptr;
  EXPECT_EQ(dfx.GetEditorBox(0, dfx_boxUnit), Box3f::Empty());
}

TEST_F(DebrisEffect, TheEditorPicksAndDrawsOnlyThePiecesAsLaunched) {
  CDFXDebris dfx;
  NewBox(dfx, 1);
  CWeightedModel &wm = DbeAddModel(dfx, de_pmcSmall.Get(), 1, DC_COLLIDE_WITH_SOLIDS);
  // Pieces at half their model's size: the box around the placements is larger.
  wm.wm_fStretchMin = wm.wm_fStretchMax = 0.5f;
  const Box3f box = dfx.GetEditorBox(7, dfx_boxUnit);
  const Vector3f vCentre = (box.Min() + box.Max()) * 0.5f;
  FLOAT fNearest = 1000.0f;
  // Through the box's rim: no piece there.
  const Vector3f vRim(box.x0 + 0.02f * (box.x1 - box.x0), box.y0 + 0.02f * (box.y1 - box.y0), 0.0f);
  EXPECT_FALSE(dfx.TestEditorRay(Ray3f(Vector3f(vRim.x, vRim.y, 50.0f), Vector3f(0, 0, -1)), 0.0f, fNearest, 7,
                                 dfx_boxUnit));
  EXPECT_EQ(fNearest, 1000.0f);
  // Through the middle: the piece is hit and the box's entry becomes the nearest.
  EXPECT_TRUE(dfx.TestEditorRay(Ray3f(Vector3f(vCentre.x, vCentre.y, 50.0f), Vector3f(0, 0, -1)), 0.0f, fNearest,
                                7, dfx_boxUnit));
  EXPECT_NEAR(fNearest, 50.0f - box.z1, 1e-4f);
  // Beyond the nearest so far, or without models, nothing is picked.
  EXPECT_FALSE(dfx.TestEditorRay(Ray3f(Vector3f(vCentre.x, vCentre.y, 50.0f), Vector3f(0, 0, -1)), 0.0f, fNearest,
                                 7, dfx_boxUnit));
  CDFXDebris dfxEmpty;
  fNearest = 1000.0f;
  EXPECT_FALSE(dfxEmpty.TestEditorRay(Ray3f(Vector3f(0, 0, 50.0f), Vector3f(0, 0, -1)), 0.0f, fNearest, 7,
                                      dfx_boxUnit));

  // The drawing: each piece's box and its launch arrow; nothing without models.
  CCurrentDevice cd;
  dfx.RenderInEditor(de_pmr);
  EXPECT_GE(cd->rd_ardDraws.size(), 3u);
  cd->rd_ardDraws.clear();
  dfxEmpty.RenderInEditor(de_pmr);
  EXPECT_TRUE(cd->rd_ardDraws.empty());
}
