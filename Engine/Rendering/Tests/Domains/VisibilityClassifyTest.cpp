// Classification of renderables into the sectors of a visibility domain:
// the nodes of a box, the enlarged box of moving renderables, sector lists,
// persistent renderables and what stays out of the domain.

#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/Ptr.h"
#include <cmath>

namespace {

// Two rooms side by side along x, joined by a door; a third far away.
class ClassifyFixture : public VisibilityFixture {
protected:
  INDEX m_iHall = -1, m_iCellar = -1, m_iAttic = -1;
  void SetUp() override {
    VisibilityFixture::SetUp();
    CVisibilityRooms vr(Domain());
    m_iHall = vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10), VSF_INFLUENCED_BY_LIGHT);
    m_iCellar = vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10));
    m_iAttic = vr.AddRoom("Attic", Box3f(0, 20, 0, 10, 24, 10));
    vr.AddPortal(m_iHall, m_iCellar, Box3f(10, 0, 4, 10, 3, 6));
    vr.Build();
  }
};

TEST_F(ClassifyFixture, ABoxIsLinkedToTheSectorsItLiesInOrReaches) {
  // The centre decides even when the box touches no classifier.
  CVdTestRenderable *preInside = Add(Vector3f(5, 2, 5));
  EXPECT_EQ(NodesOf(preInside), std::vector<INDEX>{m_iHall});
  // A box across the shared wall belongs to both rooms.
  CVdTestRenderable *preAcross = Add(Vector3f(10, 2, 1));
  EXPECT_EQ(NodesOf(preAcross), (std::vector<INDEX>{m_iHall, m_iCellar}));
  // One in the doorway too (the portal's classifiers are touched).
  CVdTestRenderable *preDoor = Add(Vector3f(10, 1, 5));
  EXPECT_EQ(NodesOf(preDoor), (std::vector<INDEX>{m_iHall, m_iCellar}));
  // Outside every room: no link, never collected through sectors.
  CVdTestRenderable *preOutside = Add(Vector3f(50, 2, 50));
  EXPECT_TRUE(NodesOf(preOutside).empty());
  // Above the hall, under the attic: the ray up crosses the hall's ceiling
  // and both faces of the attic, which is an even count for the attic.
  CVdTestRenderable *preBetween = Add(Vector3f(5, 10, 5));
  EXPECT_TRUE(NodesOf(preBetween).empty());
  // Lighting: a renderable only in unlit sectors is marked unlit.
  CVdTestRenderable *preCellar = Add(Vector3f(15, 2, 5));
  EXPECT_TRUE(preCellar->as_ulFlags & ASF_VIS_UNLIT);
  EXPECT_FALSE(preInside->as_ulFlags & ASF_VIS_UNLIT);
  EXPECT_FALSE(preAcross->as_ulFlags & ASF_VIS_UNLIT);
  // Each node lists exactly the renderables linked to it.
  const CVisibilityDomain &vd = Domain();
  INDEX ctHall = 0;
  for (INDEX i = vd.vd_avnNodes[m_iHall].vn_iFirstRenLink; i != -1; i = vd.vd_avlLinks[i].vl_iNextRenLink) ctHall++;
  EXPECT_EQ(ctHall, 3);
  // Removing takes every link out and returns the slots for reuse.
  Remove(preAcross);
  EXPECT_EQ(vd.vd_aiFreeLinks.Count(), 2);
  CVdTestRenderable *preAgain = Add(Vector3f(12, 2, 5));
  EXPECT_EQ(NodesOf(preAgain), std::vector<INDEX>{m_iCellar});
  EXPECT_EQ(vd.vd_aiFreeLinks.Count(), 1);
}

TEST_F(ClassifyFixture, TheCachingBoxGrowsAroundAndAheadOfAMovingRenderable) {
  CVdTestRenderable re;
  re.vt_box = Box3f(-1, -1, -1, 1, 1, 1);
  // At rest: the plain box.
  EXPECT_EQ(visGetCachingBox(&re), re.vt_box);
  // Moving: 35 % of the diagonal around, 0.75 s of motion ahead (in the
  // renderable's own frame, here turned by 90 degrees about y).
  re.vt_vVelocity = Vector3f(10, 0, 0);
  re.as_qvAbsPlacement.q = mthAxisAngleToQuaternion(0, 1, 0, 3.14159265f / 2);
  const FLOAT g = std::sqrt(12.0f) * 0.35f;
  const Box3f box = visGetCachingBox(&re);
  EXPECT_NEAR(box.x0, -1 - g, 1e-4f);
  EXPECT_NEAR(box.x1, 1 + g, 1e-4f);
  EXPECT_NEAR(box.y0, -1 - g, 1e-4f);
  // +x in the world is +z of a box turned by 90 degrees about y.
  EXPECT_NEAR(box.z1, 1 + 7.5f, 1e-3f);
  EXPECT_NEAR(box.z0, -1 - g, 1e-3f);
  vis_bCacheAhead = FALSE;
  EXPECT_EQ(visGetCachingBox(&re), re.vt_box);
}

TEST_F(ClassifyFixture, AMovingRenderableKeepsItsLinksInsideItsEnlargedBox) {
  CVdTestRenderable *pre = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
  m_apre.push_back(pre);
  pre->vt_vVelocity = Vector3f(4, 0, 0);
  MoveTo(pre, Vector3f(3, 2, 5));
  pre->Activate();
  const CVisibilityDomain &vd = Domain();
  const INDEX iLink = pre->re_iFirstNodeLink;
  const ULONG ulAge = vd.vd_ulClassifyAge;
  // The box reaches 3 m ahead: a move of 2 m stays inside it.
  MoveTo(pre, Vector3f(5, 2, 5));
  EXPECT_EQ(vd.vd_ulClassifyAge, ulAge);
  EXPECT_EQ(pre->re_iFirstNodeLink, iLink);
  // Leaving it: unlinked and linked anew, now in both rooms.
  MoveTo(pre, Vector3f(9.8f, 2, 5));
  EXPECT_NE(vd.vd_ulClassifyAge, ulAge);
  EXPECT_EQ(NodesOf(pre), (std::vector<INDEX>{m_iHall, m_iCellar}));
  // A renderable at rest is classified again by any move.
  pre->vt_vVelocity = Vector3f(0, 0, 0);
  MoveTo(pre, Vector3f(15, 2, 5));
  const ULONG ulAge2 = vd.vd_ulClassifyAge;
  MoveTo(pre, Vector3f(15.1f, 2, 5));
  EXPECT_NE(vd.vd_ulClassifyAge, ulAge2);
  EXPECT_EQ(NodesOf(pre), std::vector<INDEX>{m_iCellar});
}

TEST_F(ClassifyFixture, ASectorListLinksItsNamedSectorsAndWarnsOfMissingOnes) {
  CVdTestRenderable *pre = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
  m_apre.push_back(pre);
  // Far from both rooms: only the list places it.
  MoveTo(pre, Vector3f(100, 0, 100));
  pre->SetRenderingGroup("Cellar, Nowhere,,Attic");
  pre->Activate();
  EXPECT_EQ(NodesOf(pre), (std::vector<INDEX>{m_iCellar, m_iAttic}));
  EXPECT_EQ(CountWarnings("Sector list in object #ObjectAddress(CVisSectorList, "), 1);
  EXPECT_EQ(CountWarnings("refers to unexisting visibility sector 'Nowhere'."), 1);
  // A new list replaces the links at once.
  renSetRenderingGroup(&Domain(), pre, "Hall");
  EXPECT_EQ(NodesOf(pre), std::vector<INDEX>{m_iHall});
}

TEST_F(ClassifyFixture, PersistentAndExcludedRenderablesHaveNoSectorLinks) {
  const CVisibilityDomain &vd = Domain();
  CVdTestRenderable *prePersistent = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
  m_apre.push_back(prePersistent);
  prePersistent->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  MoveTo(prePersistent, Vector3f(5, 2, 5));
  prePersistent->Activate();
  MoveTo(prePersistent, Vector3f(6, 2, 5));
  ASSERT_EQ(vd.vd_ahrePersistents.Count(), 1);
  EXPECT_EQ(vd.vd_ahrePersistents[0].Get(), prePersistent);
  EXPECT_TRUE(NodesOf(prePersistent).empty());

  // High-priority, child and editor renderables, and those of the
  // world-info entity, stay out.
  for (ULONG ulFlag : {ASF_HIGH_PRIORITY, ASF_CHILD_RENDERABLE, ASF_EDITOR_RENDERABLE}) {
    CVdTestRenderable *pre = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
    m_apre.push_back(pre);
    pre->as_ulFlags |= ulFlag;
    MoveTo(pre, Vector3f(5, 2, 5));
    pre->Activate();
    EXPECT_TRUE(NodesOf(pre).empty()) << ulFlag;
  }
  CBaseEntity *penInfo = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  m_pwo->wo_penWorldInfo = penInfo;
  EXPECT_EQ(wldGetWorldInfoEntity(), penInfo);
  CVdTestRenderable *preInfo = Add(Vector3f(5, 2, 5));
  EXPECT_EQ(NodesOf(preInfo).size(), 1u);
  preInfo->as_penOwner = penInfo;
  MoveTo(preInfo, Vector3f(5, 2, 6));
  EXPECT_TRUE(NodesOf(preInfo).empty());
  preInfo->as_penOwner = nullptr;
  m_pwo->wo_penWorldInfo = nullptr;
  obDeleteObject(penInfo);

  // Leaving the world empties the persistent list.
  Remove(prePersistent);
  EXPECT_EQ(vd.vd_ahrePersistents.Count(), 0);
  // The world lives by being current: held while none is.
  Ptr<CWorld> pwoHold(m_pwo);
  wldSetCurrentWorld(nullptr, FALSE);
  EXPECT_EQ(wldGetWorldInfoEntity(), nullptr);
  wldSetCurrentWorld(m_pwo, FALSE);
}

TEST_F(ClassifyFixture, PersistentRenderablesStayListedOnceThroughMovesAndRemovals) {
  const CVisibilityDomain &vd = Domain();
  std::vector<CVdTestRenderable *> apre;
  for (INDEX i = 0; i < 4; i++) {
    CVdTestRenderable *pre = new (mdTypeOf<CVdTestRenderable>()) CVdTestRenderable;
    m_apre.push_back(pre);
    pre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
    MoveTo(pre, Vector3f(1.0f + i, 2, 5));
    pre->Activate();
    apre.push_back(pre);
  }
  auto Listed = [&](const CRenderable *pre) {
    INDEX ct = 0;
    for (INDEX i = 0; i < vd.vd_ahrePersistents.Count(); i++) ct += vd.vd_ahrePersistents[i].Get() == pre;
    return ct;
  };
  // The first leaves; the last takes its place and still moves as listed.
  Remove(apre[0]);
  for (INDEX iMove = 0; iMove < 3; iMove++) {
    for (INDEX i = 1; i < 4; i++) MoveTo(apre[i], Vector3f(1.0f + i, 2, 6.0f + iMove));
  }
  ASSERT_EQ(vd.vd_ahrePersistents.Count(), 3);
  for (INDEX i = 1; i < 4; i++) EXPECT_EQ(Listed(apre[i]), 1) << i;
  // Clearing forgets the list; a move lists the renderable again.
  Domain().Clear();
  MoveTo(apre[2], Vector3f(3, 2, 9));
  MoveTo(apre[2], Vector3f(3, 2, 8));
  ASSERT_EQ(vd.vd_ahrePersistents.Count(), 1);
  EXPECT_EQ(Listed(apre[2]), 1);
  Remove(apre[2]);
  EXPECT_EQ(vd.vd_ahrePersistents.Count(), 0);
}

TEST_F(ClassifyFixture, ASectorHolderIsLinkedToTheSectorsOfItsOwner) {
  Ptr<CMesh> pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), nullptr);
  pmesh->msh_ulFlags = MF_SECTOR_HOLDER;
  Ptr<CModelConfiguration> pmc = tstNewModelConfiguration(pmesh.Get(), 100.0f);
  Domain().vd_avnNodes[m_iCellar].vn_ulEntityID = 7;
  Domain().vd_avnNodes[m_iAttic].vn_ulEntityID = 7;
  CBaseEntity *penOwner = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  penOwner->en_ulEntityID = 7;
  auto NewHolder = [&](CEntity *pen) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_penOwner = pen;
    pmr->SetModelConfiguration(pmc.Get());
    // In the hall, yet linked by ownership only.
    MoveTo(pmr, Vector3f(5, 2, 5));
    pmr->Activate();
    return pmr;
  };
  CModelRenderable *pmr = NewHolder(penOwner);
  EXPECT_TRUE(pmr->as_ulFlags & ASF_VIS_SECTOR_HOLDER);
  EXPECT_EQ(NodesOf(pmr), (std::vector<INDEX>{m_iCellar, m_iAttic}));
  // Without an owner it cannot be placed, and says so.
  CModelRenderable *pmrLost = NewHolder(nullptr);
  EXPECT_TRUE(NodesOf(pmrLost).empty());
  EXPECT_EQ(CountWarnings("Failed to classify sector holder renderable "), 1);
  // No longer a holder (the mesh changed after the test): reinitialise.
  pmesh->msh_ulFlags = (MeshFlags)0;
  MoveTo(pmr, Vector3f(5, 2, 6));
  EXPECT_EQ(CountWarnings("Failed to fetch owned sectors. Renderable "), 1);
  EXPECT_TRUE(NodesOf(pmr).empty());
  pmr->DeleteSubtree();
  pmrLost->DeleteSubtree();
  obDeleteObject(penOwner);
}

}  // namespace
