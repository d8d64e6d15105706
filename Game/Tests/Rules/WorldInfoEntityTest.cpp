// The world information's life: the world grid and gravity from its
// properties, the history offset check, a second world information, what it
// answers the world and the network, its one-second think, the start of a
// world and a level change, the accessors of the current world's rules, and
// the debug and navigation-mesh renderables it owns.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include <cmath>
#include <limits>

namespace {

// A properties record that stands for the entity (no world lists).
template <class Type>
Type *NewPropertiesOf(CEntity *pen) {
  Type *pep = new (mdTypeOf<Type>()) Type;
  pep->ep_penEntity = pen;
  return pep;
}
template <class Type>
void DeletePropertiesOf(Type *pep) {
  pep->ep_penEntity = nullptr;
  obDeleteObject(pep);
}

class WorldInfoEntity : public WorldInfoFixture {
protected:
  CWorldInfoProperties *wie_pwip = nullptr;
  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    wie_pwip = new (mdTypeOf<CWorldInfoProperties>()) CWorldInfoProperties;
  }
  void TearDown(void) override {
    obDeleteObject(wie_pwip);
    WorldInfoFixture::TearDown();
  }
  // Deletes every entity of the world, the world information included.
  void EmptyWorld(void) {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
  }
};

TEST_F(WorldInfoEntity, TheStartupCameraBecomesTheAutoStartCamera) {
  CTestCameraEntity *pcam = tstNewTestCamera();
  CWitEntity *penOther = NewEntity("x", nullptr);
  CChapterInfoProperties *pepCamera = NewPropertiesOf<CChapterInfoProperties>(pcam);
  wie_pwip->ep_hepCamera = pepCamera;
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  pwie->OnUpdateProperties(wie_pwip);
  EXPECT_EQ(Handle<CEntity>(pwie->en_henAutoStartCamera).Get(), pcam);
  // After a reset the camera starts.
  pwie->StartAutoStartCamera();
  EXPECT_EQ(pwie->GetCamera(), pcam);
  // Properties of something else give no camera.
  pepCamera->ep_penEntity = penOther;
  pwie->OnUpdateProperties(wie_pwip);
  EXPECT_EQ(Handle<CEntity>(pwie->en_henAutoStartCamera).Get(), nullptr);
  pwie->StartAutoStartCamera();
  EXPECT_EQ(pwie->GetCamera(), nullptr);
  DeletePropertiesOf(pepCamera);
}

TEST_F(WorldInfoEntity, TheTestBotsFirstMarkerComesFromThePropertiesOrTheObsoleteScript) {
  CWitEntity *penMarker = NewEntity("marker", nullptr);
  CWitEntity *penOther = NewEntity("other", nullptr);
  CAutoTestBotMarkerProperties *pepMarker = NewPropertiesOf<CAutoTestBotMarkerProperties>(penMarker);
  CChapterInfoProperties *pepOther = NewPropertiesOf<CChapterInfoProperties>(penOther);
  // The properties' own marker, and no word of a script.
  wie_pwip->ep_hepFirstAutoTestBotMarker = pepMarker;
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  {
    CLogLines ll(LL_WARNING | LL_ERROR);
    pwie->OnUpdateProperties(wie_pwip);
    EXPECT_TRUE(ll.Lines().empty());
  }
  EXPECT_EQ(pwie->en_henFirstAutoTestBotMarker.Get(), penMarker);
  // An older level: its script's first variable that holds a marker gives
  // it, the properties keep it, and the script is reported as obsolete.
  CScriptProperties *psp = new (mdTypeOf<CScriptProperties>()) CScriptProperties;
  psp->ep_strName = "Bot route";
  psp->ep_ulEntityID = 42;
  psp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  for (CEntityProperties *pep : {(CEntityProperties *)pepOther, (CEntityProperties *)pepMarker}) {
    CEntityPropertyVariable &epv = psp->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT("Marker");
    epv.epv_vntValue = CVariant::FromHandle(CMetaHandle(pep, pep->mdGetDataType()));
  }
  wie_pwip->ep_hepFirstAutoTestBotMarker = nullptr;
  wie_pwip->ep_hepAutoTestBotScript = psp;
  pwie->en_henFirstAutoTestBotMarker = nullptr;
  const std::string strReport = "Auto test bot script \"Bot route\" (ID = 42 at " +
                                std::string(CString::FromWorldLocation(Vector3f(1, 2, 3)).ConstData()) +
                                ") is now obsolete and it should be deleted!\n";
  {
    CLogLines ll(LL_WARNING | LL_ERROR);
    pwie->OnUpdateProperties(wie_pwip);
    EXPECT_EQ(ll.Lines().size(), 1u);
    EXPECT_TRUE(ll.Has(strReport));
  }
  EXPECT_EQ(pwie->en_henFirstAutoTestBotMarker.Get(), penMarker);
  EXPECT_EQ(wie_pwip->ep_hepFirstAutoTestBotMarker.Get(), pepMarker);
  // A script without a marker gives none, and is reported all the same.
  psp->ep_aevEntityVariables.PopAll();
  wie_pwip->ep_hepFirstAutoTestBotMarker = nullptr;
  pwie->en_henFirstAutoTestBotMarker = nullptr;
  {
    CLogLines ll(LL_WARNING);
    pwie->OnUpdateProperties(wie_pwip);
    EXPECT_TRUE(ll.Has(strReport));
  }
  EXPECT_EQ(pwie->en_henFirstAutoTestBotMarker.Get(), nullptr);
  wie_pwip->ep_hepAutoTestBotScript = nullptr;
  obDeleteObject(psp);
  DeletePropertiesOf(pepMarker);
  DeletePropertiesOf(pepOther);
}

TEST_F(WorldInfoEntity, ItPreloadsWhatEveryLevelNeedsAndHoldsIt) {
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  // The two files of every weapon but the bomb (the colts share theirs),
  // the player's parameters and model, the HUD's parameters, two bullet
  // trails and the hot bullet: requested whether the content has them or
  // not.
  const INDEX ctFirst = pwie->en_arodhUnreferencedResources.Count();
  EXPECT_GE(ctFirst, 14 * 2 + 6);
  for (INDEX i = 0; i < ctFirst; i++) EXPECT_NE(pwie->en_arodhUnreferencedResources[i].ptr_pso, nullptr) << i;
  // A second set-up asks again instead of piling up.
  pwie->OnCreate(wie_pwip);
  EXPECT_EQ(pwie->en_arodhUnreferencedResources.Count(), ctFirst);
  // Without the content there is no shallow water.
  EXPECT_EQ(pwie->en_pmaShallowWater.Get(), nullptr);
}

TEST_F(WorldInfoEntity, TheWorldGridFollowsTheSizeClampedIntoItsBounds) {
  const struct {
    INDEX iSize;
    INDEX iSubdivision;
    FLOAT fWorld;          // the grid size the world gets
    INDEX iPropertiesAfter;
  } acases[] = {
    {4096, 12, 4096.0f, 4096},
    {100, 8, 256.0f, 256},
    {100000, 14, 16384.0f, 16384},
    {256, 8, 256.0f, 256},
    {-5, 8, 256.0f, 256},
  };
  for (const auto &c : acases) {
    wie_pwip->ep_fWorldSize = c.iSize;
    CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
    EXPECT_EQ(pwie->en_iGridSubdivision, c.iSubdivision) << c.iSize;
    EXPECT_EQ(pwie->en_fGridWorldSize, (FLOAT)c.iSize);
    EXPECT_EQ(wie_pwip->ep_fWorldSize, c.iPropertiesAfter);
    EXPECT_EQ(ecf_pwo->wo_iGridSubdivision, c.iSubdivision);
    EXPECT_EQ(ecf_pwo->wo_fGridWorldSize, c.fWorld);
    EXPECT_EQ(ecf_pwo->wo_vGravity, Vector3f(0.0f, -30.0f, 0.0f));
    EmptyWorld();
  }
  // A size that is no number counts as the default one.
  for (FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(),
                  -std::numeric_limits<FLOAT>::infinity()}) {
    FLOAT fClamped = 0.0f;
    EXPECT_EQ(wieGridSubdivisionOf(f, fClamped), 12);
    EXPECT_EQ(fClamped, 4096.0f);
  }
}

TEST_F(WorldInfoEntity, TheWorldGravityIsTheInstalledParametersDefaultGravity) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams ggp;
  ggp.ggp_fDefaultGravity = 12.5f;
  prjSetGlobalGameJorrParams(&ggp);
  NewWorldInfo(wie_pwip);
  EXPECT_EQ(ecf_pwo->wo_vGravity, Vector3f(0.0f, -12.5f, 0.0f));
  EmptyWorld();
  prjSetGlobalGameJorrParams(pggpSaved);
}

TEST_F(WorldInfoEntity, AHistoryOffsetOnMoreThanOneAxisIsReplaced) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    Vector3f vOffset;
    Vector3f vUsed;
    BOOL bError;
  } acases[] = {
    {Vector3f(0, 5, 0), Vector3f(0, 5, 0), FALSE},
    {Vector3f(0, 0, 0), Vector3f(0, 0, 0), FALSE},
    {Vector3f(3, 0, 2), Vector3f(1000, 0, 0), TRUE},
    {Vector3f(fNaN, 0, 0), Vector3f(1000, 0, 0), TRUE},
  };
  for (const auto &c : acases) {
    CLogLines ll(LL_ERROR);
    wie_pwip->ep_vHistorySwitchingOffset = c.vOffset;
    CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
    EXPECT_EQ(pwie->en_vHistorySwitchingOffset, c.vUsed);
    EXPECT_EQ(ll.HasSubstring("Only one of the \"history switch offset\" axis can be set to non-zero value"),
              (bool)c.bError);
    EmptyWorld();
  }
}

TEST_F(WorldInfoEntity, ASecondWorldInfoIsLoggedAndTheWorldPointsToIt) {
  CWitWorldInfo *pwie1 = NewWorldInfo();
  EXPECT_EQ(ecf_pwo->wo_penWorldInfo, pwie1);
  CLogLines ll;
  CWitWorldInfo *pwie2 = NewWorldInfo();
  EXPECT_TRUE(ll.Has("This world has two WorldInfo entities. Only one will be relevant.\n"));
  EXPECT_EQ(ecf_pwo->wo_penWorldInfo, pwie2);
  EXPECT_EQ(wldGetWorldInfo(), pwie2);
  // Deleting the one the world points to leaves none.
  pwie2->Delete();
  EXPECT_EQ(ecf_pwo->wo_penWorldInfo, nullptr);
  EXPECT_EQ(wldGetWorldInfo(), nullptr);
}

TEST_F(WorldInfoEntity, ItIsStaticNeverCulledAndItsPropertiesHaveNoBox) {
  CWitWorldInfo *pwie = NewWorldInfo();
  EXPECT_EQ(pwie->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pwie->GetRelevantDistance(), 3e38f);
  EXPECT_EQ(wie_pwip->GetEditorBox(), Box3f(0, 0, 0, 0, 0, 0));
}

TEST_F(WorldInfoEntity, ItThinksEverySecondAlsoAfterResets) {
  CWitWorldInfo *pwie = NewWorldInfo();
  const Time tmStart = Now();
  // One step every half second.
  auto StepToSeconds = [&](INDEX iHalves) {
    for (INDEX i = 1; i <= iHalves; i++) StepTo(Time{tmStart.value + ((SQUAD)i << 31) + 1});
  };
  StepToSeconds(7);
  EXPECT_EQ(pwie->wwi_ctThinks, 3);
  pwie->ResetWorld(nullptr, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  StepToSeconds(12);
  EXPECT_EQ(pwie->wwi_ctThinks, 5);
}

TEST_F(WorldInfoEntity, AStartedWorldMakesTheGameInfoAndResetsToItsFirstChapter) {
  CWitChapter *penA = NewChapter("A");
  CWitChapter *penB = NewChapter("B");
  Link({penA, penB});
  CWitWorldInfo *pwie = NewWorldInfo();
  pwie->en_henFirstChapter = penA;
  // The templates boot when the world is loaded; the start pass then starts
  // the world information with the others.
  pwie->StartWorld();
  EXPECT_EQ(pwie->en_henGameInfoEntity.Get(), nullptr);
  pwie->OnWorldStarted();
  CGameInfoEntity *pgie = pwie->en_henGameInfoEntity.Get();
  ASSERT_NE(pgie, nullptr);
  EXPECT_TRUE(ecf_pwo->wo_cenEntities.Contains(pgie));
  EXPECT_EQ(wldGetGameInfo(), pgie);
  EXPECT_EQ(pwie->en_henCurrentChapter.Get(), penA);
  EXPECT_EQ(pwie->en_cbtChapterBootType, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER);
  EXPECT_EQ(pwie->en_ewrtWorldResetingType, WRT_INVALID);
  EXPECT_FALSE(pwie->en_bResetChapterInProgress);
  // A second start keeps the game information it has.
  pwie->OnWorldStarted();
  EXPECT_EQ(pwie->en_henGameInfoEntity.Get(), pgie);

  // A level change finds the carried game information.
  CLogLines ll;
  pwie->PostWorldChange();
  EXPECT_TRUE(ll.Has("WorldInfo::PostWorldChange() Game info entity ptr is not NULL and should be.\n"));
  EXPECT_EQ(pwie->en_henGameInfoEntity.Get(), pgie);
  EXPECT_EQ(pwie->en_cbtChapterBootType, CBT_LEVEL_CHANGED);
  pgie->Delete();
  pwie->PostWorldChange();
  EXPECT_EQ(pwie->en_henGameInfoEntity.Get(), nullptr);
}

TEST_F(WorldInfoEntity, ARestoredWorldOrALevelChangeIsNotResetByTheStartPass) {
  CWitChapter *penA = NewChapter("A");
  CWitChapter *penB = NewChapter("B");
  Link({penA, penB});
  CWitWorldInfo *pwie = NewWorldInfo();
  pwie->en_henFirstChapter = penA;
  pwie->en_henCurrentChapter = penB;
  // A simulation current over the fixture's world, which is held meanwhile:
  // making the simulation current lets go of the current world.
  CSmartObject::AddReference(ecf_pwo);
  CSimulation *psimBefore = simGetCurrentSimulation();
  CSimulation sim;
  simSetCurrentSimulation(&sim);
  wldSetCurrentWorld(ecf_pwo, FALSE);
  // The saved game put the world at chapter B: the resume pass's start
  // keeps it there.
  CSavedGame sg;
  sim.sim_psgSavedGame = &sg;
  pwie->OnWorldStarted();
  EXPECT_EQ(pwie->en_henCurrentChapter.Get(), penB);
  EXPECT_EQ(pwie->en_henGameInfoEntity.Get(), nullptr);
  sim.sim_psgSavedGame = nullptr;
  // A level change leaves the reset to PostWorldChange.
  sim.sim_ampCarried.Push();
  pwie->OnWorldStarted();
  EXPECT_EQ(pwie->en_henCurrentChapter.Get(), penB);
  sim.sim_ampCarried.Clear();
  simSetCurrentSimulation(psimBefore);
  wldSetCurrentWorld(ecf_pwo, FALSE);
  CSmartObject::RemoveReference(ecf_pwo);
}

TEST_F(WorldInfoEntity, TheDescriptionFileBesideTheWorldIsRead) {
  // The world in a file of that name.
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prf->SetName("Content/Levels/Level.wld");
  ecf_pwo->rs_prf = prf;
  ecf_pwo->rs_iID = 1;
  CFileTestRoot ftr;
  ftr.Write("Content/Levels/Level.dsc", "A level\nof two lines\n");
  CWitWorldInfo *pwie = NewWorldInfo();
  pwie->OnWorldStarted();
  EXPECT_STREQ(pwie->en_strWorldDescription.ConstData(), "A level\nof two lines\n");
  // A world without one.
  prf->SetName("Content/Levels/Other.wld");
  pwie->OnWorldStarted();
  EXPECT_STREQ(pwie->en_strWorldDescription.ConstData(), "");
  ecf_pwo->rs_prf = nullptr;
  ecf_pwo->rs_iID = -1;
  obDeleteObject(prf);
}

TEST_F(WorldInfoEntity, TheChainsComeFromThePropertiesAndOtherClassesCountAsNone) {
  CWitChapter *penChapter = NewChapter("A");
  CWitEntity *penOther = NewEntity("x", nullptr);
  CChapterInfoProperties *pcip = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
  CChapterInfoProperties *pcipOther = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
  pcip->ep_penEntity = penChapter;
  pcipOther->ep_penEntity = penOther;
  wie_pwip->ep_hepFirstChapter = pcip;
  wie_pwip->en_hepFirstSecreetChapter = pcipOther;
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  pwie->OnUpdateProperties(wie_pwip);
  EXPECT_EQ(pwie->en_henFirstChapter.Get(), penChapter);
  EXPECT_EQ(pwie->en_henFirstSecreetChapter.Get(), nullptr);
  EXPECT_EQ(pwie->en_henFirstCutSceneChapter.Get(), nullptr);
  pcip->ep_penEntity = nullptr;
  pcipOther->ep_penEntity = nullptr;
  obDeleteObject(pcip);
  obDeleteObject(pcipOther);
}

TEST_F(WorldInfoEntity, TheAccessorsAnswerTheCurrentWorldsRulesEntities) {
  EXPECT_EQ(wldGetWorldInfo(), nullptr);
  EXPECT_EQ(wldGetGameInfo(), nullptr);
  EXPECT_EQ(wldGetVotingInfo(), nullptr);
  CWitWorldInfo *pwie = NewWorldInfo();
  EXPECT_EQ(wldGetWorldInfo(), pwie);
  EXPECT_EQ(wldGetWorldInfoEntity(), pwie);
  EXPECT_EQ(wldGetGameInfo(), nullptr);
  pwie->OnWorldStarted();
  EXPECT_NE(wldGetGameInfo(), nullptr);
  // A single-player game has no voting.
  EXPECT_EQ(wldGetVotingInfo(), nullptr);
  EmptyWorld();
  EXPECT_EQ(wldGetWorldInfo(), nullptr);
  EXPECT_EQ(wldGetGameInfo(), nullptr);
}

TEST_F(WorldInfoEntity, ItOwnsActiveDebugAndNavMeshRenderables) {
  wie_pwip->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10.0f, 2.0f, -7.0f));
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  CRenderable *apre[] = {pwie->en_hreDebugInfo2D.Get(), pwie->en_hreDebugInfo3D.Get(),
                         pwie->en_hreTranslucentDebugInfo3D.Get(), pwie->en_hreTriNavMesh.Get()};
  for (CRenderable *pre : apre) {
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->GetOwner(), pwie);
    EXPECT_TRUE(pre->IsInitialized());
    EXPECT_EQ(pre->re_prdDomain, ecf_pwo->wo_prdRendering);
    EXPECT_TRUE(ecf_pwo->wo_prdRendering->rd_creRenderables.Contains(pre));
  }
  EXPECT_EQ(pwie->en_hreTriNavMesh.Get()->GetAbsolutePlacement(), wie_pwip->GetAbsolutePlacement());
  EXPECT_EQ(pwie->en_hreTriNavMesh.Get()->GetAbsolutePlacement().v, Vector3f(10.0f, 2.0f, -7.0f));
  // They are the entity's aspects.
  CDynamicContainer<CAspect> caAspects;
  pwie->CollectAspects(caAspects);
  for (CRenderable *pre : apre) EXPECT_TRUE(caAspects.Contains(pre));
  // Initialising again keeps the same ones.
  pwie->OnCreate(wie_pwip);
  EXPECT_EQ(pwie->en_hreDebugInfo2D.Get(), apre[0]);
  EXPECT_EQ(pwie->en_hreTriNavMesh.Get(), apre[3]);
  EXPECT_EQ(ecf_pwo->wo_prdRendering->rd_creRenderables.Count(), 4);
}

TEST_F(WorldInfoEntity, DeletingItRemovesItsRenderables) {
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  Handle<CDebugInfoRenderable2D> hre2D = pwie->en_hreDebugInfo2D;
  Handle<CDebugInfoRenderable3D> hre3D = pwie->en_hreDebugInfo3D;
  Handle<CTranslucentDebugInfoRenderable3D> hreTranslucent = pwie->en_hreTranslucentDebugInfo3D;
  Handle<CTriangularNavMeshRenderable> hreNavMesh = pwie->en_hreTriNavMesh;
  ASSERT_NE(hreNavMesh.Get(), nullptr);
  const INDEX ctBefore = ecf_pwo->wo_prdRendering->rd_creRenderables.Count();
  pwie->Delete();
  EXPECT_EQ(hre2D.Get(), nullptr);
  EXPECT_EQ(hre3D.Get(), nullptr);
  EXPECT_EQ(hreTranslucent.Get(), nullptr);
  EXPECT_EQ(hreNavMesh.Get(), nullptr);
  EXPECT_EQ(ecf_pwo->wo_prdRendering->rd_creRenderables.Count(), ctBefore - 4);
}

TEST_F(WorldInfoEntity, AGridSizeChangeReachesTheCollisionAndRenderingGrids) {
  CRenderableGrid *prg = ecf_pwo->wo_prdRendering->rd_prgRenderables;
  ASSERT_NE(ecf_pwo->wo_pcdCollision, nullptr);
  CCollisionGrid *pcg = ecf_pwo->wo_pcdCollision->cd_pcgCollisionGrid;
  ASSERT_NE(prg, nullptr);
  ASSERT_NE(pcg, nullptr);
  wie_pwip->ep_fWorldSize = 1024;
  CWitWorldInfo *pwie = NewWorldInfo(wie_pwip);
  EXPECT_EQ(prg->gg_iGridLevels, 10);
  EXPECT_EQ(prg->gg_fGridWorldSize, 1024.0f);
  EXPECT_EQ(pcg->cgd_iGridLevels, 10);
  EXPECT_EQ(pcg->cgd_fGridWorldSize, 1024.0f);
  // The properties change and the world information is initialised again.
  wie_pwip->ep_fWorldSize = 8192;
  pwie->OnCreate(wie_pwip);
  EXPECT_EQ(ecf_pwo->wo_iGridSubdivision, 13);
  EXPECT_EQ(ecf_pwo->wo_fGridWorldSize, 8192.0f);
  EXPECT_EQ(prg->gg_iGridLevels, 13);
  EXPECT_EQ(prg->gg_fGridWorldSize, 8192.0f);
  EXPECT_EQ(pcg->cgd_iGridLevels, 13);
  EXPECT_EQ(pcg->cgd_fGridWorldSize, 8192.0f);
}

}  // namespace
