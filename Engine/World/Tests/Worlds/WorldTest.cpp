/*
 * Checks a world from creation to deletion: its defaults, the domains and grids it builds, its
 * time as the current world, finalisation, its file and its sync lists. The tests run on a fixture
 * whose world, m_pwo, starts out current; other worlds mostly come from NewFileWorld, which puts
 * them in a file. Much of what is checked is global state, such as the current scripting domain,
 * state manager, level atlas and sync lists, which must follow a change of the current world. A
 * test that displaces m_pwo and needs it again has to hold a reference to it meanwhile.
 */
#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/Project/Project.h"
#include "Engine/Base/Memory/Memory.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Macro/Domain/MacroDomain.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cstring>

namespace {

// A decal list whose presence shows that a decal domain was kept.
void WldAddDecalMarker(CWorld *pwo) { pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists.Push(); }

// Records which world was current each time the project was asked for a world-info entity, and
// makes none, so the world stays without one.
class CWldTestProject : public CProject {
public:
  std::vector<CWorld *> tp_apwoAsked;
  void CreateWorldInfoEntity(void) override { tp_apwoAsked.push_back(wldGetCurrentWorld()); }
};

}  // namespace

TEST_F(WorldFixture, NewWorldHasItsDefaultsDomainsAndGrids) {
  CWorld *pwo = m_pwo;
  // All bits set stands before the first ID: adding one wraps to 0, which is the ID the first
  // finalised entity gets in a later test.
  EXPECT_EQ(pwo->wo_ulEntityID, 0xFFFFFFFFUL);
  EXPECT_EQ(pwo->wo_vGravity, Vector3f(0.0f, -30.0f, 0.0f));
  EXPECT_EQ(pwo->GetGravity(), Vector3f(0.0f, -30.0f, 0.0f));
  EXPECT_EQ(pwo->wo_vDampingCoeff, 0.5f);
  EXPECT_EQ(pwo->wo_iGridSubdivision, 12);
  EXPECT_EQ(pwo->wo_fGridWorldSize, 4096.0f);
  EXPECT_EQ(pwo->wo_pwsdSaveData, nullptr);
  EXPECT_EQ(pwo->wo_penWorldInfo, nullptr);
  EXPECT_EQ(pwo->wo_plaLightmaps, nullptr);
  EXPECT_EQ(pwo->wo_psaStaticAtlas.Get(), nullptr);
  ASSERT_NE(pwo->wo_pwscSaveCounter.Get(), nullptr);
  EXPECT_EQ(pwo->wo_pwscSaveCounter->wsc_ulSaveCounter, 1u);
  EXPECT_FALSE(pwo->IsReferenceable());
  // The members have different pointer types, so they are cast to const void * to fit one list.
  for (const void *pv : {(const void *)pwo->wo_prdRendering, (const void *)pwo->wo_ppdPhysics,
                         (const void *)pwo->wo_pcdCollision, (const void *)pwo->wo_pvdVisibility,
                         (const void *)pwo->wo_psdScripting, (const void *)pwo->wo_pndNavigation,
                         (const void *)pwo->wo_pddDecals, (const void *)pwo->wo_pmdMacro,
                         (const void *)pwo->wo_psslSoundList, (const void *)pwo->wo_pmslMovieList,
                         (const void *)pwo->wo_pprtReferences}) {
    EXPECT_NE(pv, nullptr);
  }
  EXPECT_TRUE(pwo->wo_psslSoundList->ssl_bSetEFX);
  // Each grid is set from the world's settings.
  const CCollisionGrid *pcg = pwo->wo_pcdCollision->cd_pcgCollisionGrid;
  ASSERT_NE(pcg, nullptr);
  EXPECT_EQ(pcg->cgd_iGridLevels, 12);
  EXPECT_EQ(pcg->cgd_fGridWorldSize, 4096.0f);
  EXPECT_EQ(pcg->cgd_agndNodes.Count(), 1);  // the root alone
  const CGenericGrid2D *apgg[] = {pwo->wo_prdRendering->rd_prgRenderables, pwo->wo_prdRendering->rd_plgLightGrid,
                                  pwo->wo_pndNavigation->nd_pggDynObstaclesGrid,
                                  pwo->wo_pndNavigation->nd_ptnmTriNavMesh->tnm_pggGrid};
  for (const CGenericGrid2D *pgg : apgg) {
    EXPECT_EQ(pgg->gg_iGridLevels, 12);
    EXPECT_EQ(pgg->gg_fGridWorldSize, 4096.0f);
    EXPECT_GT(pgg->gg_agnNodes.Count(), 0);
  }
  // One further list of each registered sync-list type.
  EXPECT_EQ(pwo->wo_cslSyncLists.Count(), wldGetSyncListTypeCount());
  // The current world's lists are the current ones.
  EXPECT_EQ(wldGetSoundSyncList(), pwo->wo_psslSoundList);
  EXPECT_EQ(wldGetMovieSyncList(), pwo->wo_pmslMovieList);
}

TEST_F(WorldFixture, DomainRebuildKeepsCollisionVisibilityAndNavigationAndRegrids) {
  CWorld *pwo = m_pwo;
  // Kept to compare addresses later: these three domains have to be the same objects after the
  // rebuild.
  CCollisionDomain *pcd = pwo->wo_pcdCollision;
  CVisibilityDomain *pvd = pwo->wo_pvdVisibility;
  CNavigationDomain *pnd = pwo->wo_pndNavigation;
  WldAddDecalMarker(pwo);
  // The new settings are read when CreateDomains builds the grids again, giving 6 levels and a
  // size of 1000.
  pwo->wo_iGridSubdivision = 6;
  pwo->wo_fGridWorldSize = 1000.0f;

  pwo->DestroyDomains();
  EXPECT_EQ(pwo->wo_prdRendering, nullptr);
  EXPECT_EQ(pwo->wo_psdScripting, nullptr);
  EXPECT_EQ(pwo->wo_pddDecals, nullptr);
  EXPECT_EQ(pwo->wo_psslSoundList, nullptr);
  EXPECT_EQ(pwo->wo_cslSyncLists.Count(), 0);
  EXPECT_EQ(wldGetSoundSyncList(), nullptr);  // no dangling current list
  EXPECT_EQ(pwo->wo_pcdCollision, pcd);       // kept, but emptied
  EXPECT_EQ(pwo->wo_pvdVisibility, pvd);
  EXPECT_EQ(pwo->wo_pndNavigation, pnd);
  EXPECT_EQ(pcd->cd_pcgCollisionGrid, nullptr);  // cleared: lists empty, grid deleted
  EXPECT_EQ(pcd->cd_chuHulls.Count(), 0);

  pwo->CreateDomains();
  pwo->wo_psdScripting->Activate();
  EXPECT_EQ(pwo->wo_pcdCollision, pcd);
  EXPECT_EQ(pwo->wo_pndNavigation, pnd);
  // The marker list is gone, so this is a new decal domain. Comparing addresses would not prove
  // it, since a new object may get the old one's memory.
  EXPECT_EQ(pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists.Count(), 0);
  EXPECT_EQ(pwo->wo_prdRendering->rd_prgRenderables->gg_iGridLevels, 6);
  EXPECT_EQ(pwo->wo_prdRendering->rd_plgLightGrid->gg_fGridWorldSize, 1000.0f);
  ASSERT_NE(pcd->cd_pcgCollisionGrid, nullptr);
  EXPECT_EQ(pcd->cd_pcgCollisionGrid->cgd_iGridLevels, 6);
  EXPECT_EQ(pcd->cd_pcgCollisionGrid->cgd_fGridWorldSize, 1000.0f);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_fGridWorldSize, 1000.0f);

  // Regrid alone has to bring the grids to a changed setting, without the caller rebuilding the
  // domains.
  pwo->wo_iGridSubdivision = 3;
  pwo->Regrid();
  EXPECT_EQ(pwo->wo_prdRendering->rd_prgRenderables->gg_iGridLevels, 3);
  EXPECT_EQ(pcd->cd_pcgCollisionGrid->cgd_iGridLevels, 3);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, 3);
}

TEST_F(WorldFixture, CurrentWorldHoldsAReferenceAndSwitchesDomainsAndAtlas) {
  Ptr<CWorld> pwoFixture = m_pwo;  // held only as the current world otherwise
  CWorld *pwoA = NewFileWorld();
  CWorld *pwoB = NewFileWorld();
  pwoB->wo_psaStaticAtlas = new (mdTypeOf<CStaticAtlas>()) CStaticAtlas;
  // A resource: held by a reference, as the module's file holds its project.
  CWldTestProject *pprj = ::new (memAllocate(sizeof(CWldTestProject), nullptr)) CWldTestProject;
  const Ptr<CProject> pprjHeld = pprj;
  CWldTestProject &prj = *pprj;
  prjSetCurrentProject(pprj);

  wldSetCurrentWorld(pwoA, FALSE);
  EXPECT_EQ(wldGetCurrentWorld(), pwoA);
  // The single reference is the one held for the current world; a world fresh from NewFileWorld
  // has 0.
  EXPECT_EQ(pwoA->so_ctReferences, 1);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), pwoA->wo_psdScripting);
  EXPECT_EQ(texGetLevelAtlas(), nullptr);
  EXPECT_TRUE(prj.tp_apwoAsked.empty());  // not activated

  wldSetCurrentWorld(pwoB, TRUE);
  // The count falls to 0 and the world can still be read, because its file keeps it whatever the
  // count.
  EXPECT_EQ(pwoA->so_ctReferences, 0);
  EXPECT_EQ(pwoB->so_ctReferences, 1);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), pwoB->wo_psdScripting);
  EXPECT_EQ(stmGetCurrentStateManager(), pwoB->wo_psdScripting->sd_pstmStateManager);
  EXPECT_EQ(texGetLevelAtlas(), pwoB->wo_psaStaticAtlas.Get());
  EXPECT_EQ(wldGetSoundSyncList(), pwoB->wo_psslSoundList);
  // Activated in a file without a world-info entity: the project makes one;
  // a world in no file is not asked about.
  EXPECT_EQ(prj.tp_apwoAsked, std::vector<CWorld *>{pwoB});
  // This world has no static atlas, so the switch must clear the level atlas rather than leave
  // pwoB's in place.
  wldSetCurrentWorld(m_pwo, TRUE);
  EXPECT_EQ(prj.tp_apwoAsked.size(), 1u);
  EXPECT_EQ(texGetLevelAtlas(), nullptr);
  // Cleared while pprjHeld still holds the project, so the global does not outlast it.
  prjSetCurrentProject(nullptr);
}

TEST_F(WorldFixture, DestroyingAWorldThatIsNotCurrentLeavesTheCurrentOne) {
  {
    // This is the only reference to the other world, so the closing brace deletes it. Its
    // destruction must not reset the current pointers, which belong to m_pwo.
    Ptr<CWorld> pwoOther = new (mdTypeOf<CWorld>()) CWorld;
    NewPlaced("Kept");  // an entity of the current world
  }  // the other world is deleted here
  EXPECT_EQ(wldGetCurrentWorld(), m_pwo);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), m_pwo->wo_psdScripting);
  EXPECT_EQ(stmGetCurrentStateManager(), m_pwo->wo_psdScripting->sd_pstmStateManager);
  EXPECT_EQ(wldGetSoundSyncList(), m_pwo->wo_psslSoundList);
  EXPECT_EQ(m_pwo->wo_cenEntities.Count(), 1);
}

TEST_F(WorldFixture, DeletingTheFileOfTheCurrentWorldLeavesNoCurrentWorld) {
  CWorld *pwo = NewFileWorld();
  pwo->wo_psaStaticAtlas = new (mdTypeOf<CStaticAtlas>()) CStaticAtlas;
  wldSetCurrentWorld(pwo, FALSE);
  // Asserted first, so that the null found after the deletion means the level atlas was cleared
  // and not that it was never set.
  ASSERT_EQ(texGetLevelAtlas(), pwo->wo_psaStaticAtlas.Get());
  // A file deletes its resources whatever their counts: the current world
  // goes with it, and nothing may point to it afterwards.
  DeleteFileOf(pwo);
  EXPECT_EQ(wldGetCurrentWorld(), nullptr);
  EXPECT_EQ(wldGetSoundSyncList(), nullptr);
  EXPECT_EQ(wldGetMovieSyncList(), nullptr);
  EXPECT_EQ(texGetLevelAtlas(), nullptr);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), nullptr);
  EXPECT_EQ(stmGetCurrentStateManager(), nullptr);
}

TEST_F(WorldFixture, FinalisingWithoutPropertiesOnlyGivesAPerWorldAtlas) {
  CWorld *pwo = NewFileWorld();
  WldAddDecalMarker(pwo);
  // With no properties there are no entities to make, so the domains are left alone: the same
  // rendering domain and the decal marker are found afterwards.
  CRenderingDomain *prd = pwo->wo_prdRendering;
  pwo->Finalize(1);
  ASSERT_NE(pwo->wo_psaStaticAtlas.Get(), nullptr);
  EXPECT_TRUE(pwo->wo_psaStaticAtlas->sa_bPerWorld);
  EXPECT_EQ(pwo->wo_prdRendering, prd);
  EXPECT_EQ(pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists.Count(), 1);  // no rebuild
  EXPECT_EQ(pwo->wo_cenEntities.Count(), 0);
  EXPECT_EQ(wldGetCurrentWorld(), m_pwo);
  EXPECT_EQ(wldGetCurrentScriptingDomain(), m_pwo->wo_psdScripting);
  // An atlas the world has is kept and marked.
  CStaticAtlas *psa = pwo->wo_psaStaticAtlas.Get();
  // Unmarked by hand, so the second Finalize has to set the flag again on the same atlas.
  psa->sa_bPerWorld = FALSE;
  pwo->Finalize(1);
  EXPECT_EQ(pwo->wo_psaStaticAtlas.Get(), psa);
  EXPECT_TRUE(psa->sa_bPerWorld);
}

TEST_F(WorldFixture, FinalisingUnhidesDropsOtherPlatformsAndRebuildsInListOrder) {
  CWorld *pwo = NewFileWorld();
  CPrpTestProperties *pepRoot = AddUnplaced(pwo, pwo->wo_cepProperties, "Root");
  CPrpTestProperties *pepOther = AddUnplaced(pwo, pwo->wo_cepProperties, "OtherPlatform");
  // Finalize(1) keeps properties whose platform bits meet the mask: 2 & 1 is 0, so this one is
  // dropped.
  pepOther->ep_ulPlatforms = 2;
  CPrpTestProperties *pepChild = AddUnplaced(pwo, pwo->wo_cepProperties, "Child");
  CPrpTestProperties *pepHidden = AddUnplaced(pwo, pwo->wo_cepHidden, "Hidden");
  CPrpTestProperties *pepGone = AddUnplaced(pwo, pwo->wo_cepPermanentlyHidden, "Gone");
  // The child's stored (relative) placement survives the relinking as it is.
  pepChild->ep_pepParent = pepRoot;
  pepRoot->ep_pepFirstChild = pepChild;
  pepChild->ep_qvPlacement.v = Vector3f(1.0f, 2.0f, 3.0f);
  // With the parent away from the origin, a conversion of the child's placement would show: x = 1
  // would become 11 when made absolute, or -9 when made relative a second time.
  pepRoot->ep_qvPlacement.v = Vector3f(10.0f, 0.0f, 0.0f);
  // A resource of the file that nothing uses is freed.
  pwo->GetFile()->AssignResourceID(new (mdTypeOf<CWorldSaveCounter>()) CWorldSaveCounter, -1);
  WldAddDecalMarker(pwo);

  CLogLines ll(LL_WARNING | LL_LOG);
  pwo->Finalize(1);
  EXPECT_TRUE(ll.Has("1 entities were hidden, unhiding them during finalization.\n"));
  EXPECT_TRUE(ll.Has("1 entities were permanently hidden, unhiding them during finalization.\n"));
  EXPECT_TRUE(ll.HasPrefix("Deleting 1 unused resources, worth "));
  EXPECT_EQ(pwo->GetFile()->rf_crsShared.Count(), 1);

  // Shown properties come first, then the hidden, then the permanently hidden. The dropped
  // pepOther leaves no gap, so the IDs run from 0 to 3.
  const std::vector<CEntityProperties *> apepExpected = {pepRoot, pepChild, pepHidden, pepGone};
  ASSERT_EQ(pwo->wo_cepProperties.Count(), 4);
  EXPECT_EQ(pwo->wo_cepHidden.Count(), 0);
  EXPECT_EQ(pwo->wo_cepPermanentlyHidden.Count(), 0);
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 4);
  for (INDEX i = 0; i < 4; i++) {
    CEntityProperties *pep = pwo->wo_cepProperties[i];
    EXPECT_EQ(pep, apepExpected[i]);
    EXPECT_EQ(pep->ep_ulEntityID, (ULONG)i);
    ASSERT_NE(pep->ep_penEntity, nullptr);
    EXPECT_EQ(pwo->wo_cenEntities[i], pep->ep_penEntity);
    EXPECT_EQ(pep->ep_penEntity->en_ulEntityID, (ULONG)i);
    EXPECT_GE(EntityOf(pep)->te_ctUpdates, 1);
  }
  // wo_ulEntityID holds the last ID given, here 3 after four entities, and not the next free one.
  EXPECT_EQ(pwo->wo_ulEntityID, 3u);
  EXPECT_EQ(pepChild->ep_pepParent, pepRoot);
  EXPECT_EQ(pepRoot->ep_pepFirstChild, pepChild);
  EXPECT_EQ(pepChild->ep_qvPlacement.v, Vector3f(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists.Count(), 0);  // domains rebuilt
  // The finalised world was not current, and rebuilding its domains must leave the fixture's world
  // in that place.
  EXPECT_EQ(wldGetCurrentWorld(), m_pwo);
}

TEST_F(WorldFixture, FinalisingForEveryPlatformKeepsHiddenPropertiesHidden) {
  CWorld *pwo = NewFileWorld();
  CPrpTestProperties *pepShown = AddUnplaced(pwo, pwo->wo_cepProperties, "Shown");
  // 2 meets the full mask 0xFFFFFFFF, so this one stays; under the mask 1 of the test above it
  // would be dropped.
  pepShown->ep_ulPlatforms = 2;
  CPrpTestProperties *pepHidden = AddUnplaced(pwo, pwo->wo_cepHidden, "Hidden");
  pepShown->ep_ulEntityID = 7;  // a kept ID
  // The world's counter is set to match the stored ID, as it holds the last one given. The next is
  // then 8, which goes to the hidden properties.
  pwo->wo_ulEntityID = 7;
  CLogLines ll(LL_WARNING);
  pwo->Finalize(0xFFFFFFFFUL);
  EXPECT_EQ(ll.Count(LL_WARNING, "hidden"), 0);
  ASSERT_EQ(pwo->wo_cepProperties.Count(), 1);
  ASSERT_EQ(pwo->wo_cepHidden.Count(), 1);
  EXPECT_EQ(pepShown->ep_ulEntityID, 7u);
  EXPECT_EQ(pepHidden->ep_ulEntityID, 8u);  // hidden ones get their IDs too
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 1);
  EXPECT_EQ(pwo->wo_cenEntities[0]->en_ulEntityID, 7u);
  // Still hidden, so it has an ID but no entity.
  EXPECT_EQ(pepHidden->ep_penEntity, nullptr);
}

TEST_F(WorldFixture, WorldFileTypeRegistersItsBrowseEntry) {
  svcStartResourceBrowseInfo();
  wldRegisterWorldFileType();
  const CStaticStackArray<SResourceBrowseInfo> *pabi = resGetBrowseInfo();
  ASSERT_NE(pabi, nullptr);
  // Counts the entries for CWorld and checks their texts on the way. Entries of other classes are
  // skipped, so the count does not depend on what else is registered.
  auto WorldEntries = [&]() {
    INDEX ct = 0;
    for (INDEX i = 0; i < pabi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*pabi)[i];
      if (strcmp(rbi.rbi_strClass.ConstData(), "CWorld") != 0) continue;
      EXPECT_STREQ(rbi.rbi_strTitle.ConstData(), "Worlds");
      EXPECT_STREQ(rbi.rbi_strFilter.ConstData(), "*.wld");
      EXPECT_STREQ(rbi.rbi_strCreate.ConstData(), "CWorld");
      EXPECT_STREQ(rbi.rbi_strName.ConstData(), "World");
      ct++;
    }
    return ct;
  };
  EXPECT_EQ(WorldEntries(), 1);
  // The entry must go when the type is unregistered, not when the service stops, so the list is
  // read once more before svcStopResourceBrowseInfo. pabi is not used after that.
  wldUnregisterWorldFileType();
  EXPECT_EQ(WorldEntries(), 0);
  svcStopResourceBrowseInfo();
}

TEST_F(WorldFixture, EmptyWorldFileHoldsTheWorldAsItsDefault) {
  CWorld *pwo = NewFileWorld();
  CResourceFile *prf = pwo->GetFile();
  ASSERT_NE(prf, nullptr);
  EXPECT_EQ(prf->GetDefaultResource().Get(), pwo);
  EXPECT_EQ(pwo->rs_iID, 1);
  // Being in a file adds no counted reference. The test of the current world's reference relies on
  // this when it expects exactly 1 and then 0.
  EXPECT_EQ(pwo->so_ctReferences, 0);
}

namespace {

// A world-info entity.
class CWldTestWorldInfo : public CTestWorldInfo {
public:
  // Answers with CBaseEntity's type, which is also the type its memory is allocated with below.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseEntity>(); }
};

}  // namespace

TEST_F(WorldFixture, WorldInfoIsTheCurrentWorldsEntity) {
  EXPECT_EQ(wldGetWorldInfo(), nullptr);
  CWldTestWorldInfo *pwi = new (mdTypeOf<CBaseEntity>()) CWldTestWorldInfo;
  m_pwo->wo_penWorldInfo = pwi;
  EXPECT_EQ(wldGetWorldInfo(), static_cast<CWorldInfoEntity *>(pwi));
  // An entity that is no world-info entity gives none.
  CPrpTestProperties *pep = NewPlaced("Plain");
  // A set wo_penWorldInfo is not enough: the getter must also test what kind of entity it finds.
  m_pwo->wo_penWorldInfo = pep->ep_penEntity;
  EXPECT_EQ(wldGetWorldInfo(), nullptr);
  // Cleared so the world no longer names the plain entity. pwi was never put in the entity list,
  // so the test itself has to delete it.
  m_pwo->wo_penWorldInfo = nullptr;
  obDeleteObject(static_cast<CEntity *>(pwi));
}

namespace {

// A further sync list that counts its updates.
class CWldCountingSyncList : public CBaseSyncList {
public:
  INDEX csl_ctUpdates = 0;
  void Update(const Time &) override { csl_ctUpdates++; }
  void Stop(void) override {}
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseSyncList>(); }
};

}  // namespace

TEST_F(WorldFixture, EveryFurtherSyncListOfTheCurrentWorldIsUpdatedOncePerCall) {
  ASSERT_EQ(wldGetCurrentWorld(), m_pwo);
  CWldCountingSyncList *pcsl = new (nullptr) CWldCountingSyncList;
  m_pwo->wo_cslSyncLists.Add(pcsl);
  wldUpdateSyncLists(Time{1});
  wldUpdateSyncLists(Time{2});
  EXPECT_EQ(pcsl->csl_ctUpdates, 2);
  // Without a current world the world's further lists rest.
  Ptr<CWorld> pwoHeld = m_pwo;
  // Being current was the world's other reference, so without pwoHeld this call would delete it
  // and the list checked below.
  wldSetCurrentWorld(nullptr, FALSE);
  wldUpdateSyncLists(Time{3});
  EXPECT_EQ(pcsl->csl_ctUpdates, 2);
  wldSetCurrentWorld(m_pwo, FALSE);
  // Taken out before it is deleted, so the world is not left with a pointer to freed memory.
  m_pwo->wo_cslSyncLists.Remove(pcsl);
  delete pcsl;
}
