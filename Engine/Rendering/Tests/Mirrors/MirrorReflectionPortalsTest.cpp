// Reflection portals: the dynamic portals of the visibility domain that lie
// in a mirror's plane, and the sectors the mirror's views start from.
#include "Engine/Rendering/Tests/Mirrors/MirrorFrameFixture.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

namespace {

// Two sectors joined by portals at z = -5; sector 0 also holds dynamic
// portals of other planes and places, and a portal that is not dynamic.
class MirrorPortalsTest : public MirrorFrameTest {
protected:
  CVisibilityDomain *mp_pvd = nullptr;

  // A square portal of the node at the centre (z constant), with its plane.
  void AddPolygon(INDEX iNode, const Vector3f &vCentre, const Plane4f &pl, INDEX iOther, ULONG ulFlags) {
    CVisibilityDomain &vd = *mp_pvd;
    CVisibilityPolygon &vp = vd.vd_avpPolygons.Push();
    vp.vp_plPlane = pl;
    vp.vp_iNodeIndex = iNode;
    vp.vp_iOtherPortal = iOther;
    vp.vp_iPointOffset = vd.vd_avPoints.Count();
    vp.vp_ctPoints = 4;
    vp.vp_ulFlags = ulFlags;
    vd.vd_avPoints.Push() = vCentre + Vector3f(-1, -1, 0);
    vd.vd_avPoints.Push() = vCentre + Vector3f(-1, 1, 0);
    vd.vd_avPoints.Push() = vCentre + Vector3f(1, 1, 0);
    vd.vd_avPoints.Push() = vCentre + Vector3f(1, -1, 0);
  }
  void SetUp(void) override {
    MirrorFrameTest::SetUp();
    mp_pvd = mf_pwo->wo_pvdVisibility;
    ASSERT_NE(mp_pvd, nullptr);
    const ULONG ulDynamic = VPF_OCCLUDER | VPF_DYNAMIC_PORTAL;
    const Plane4f plMirror(0, 0, 1, 5);
    // Sector 0: polygons 0 .. 4.
    AddPolygon(0, Vector3f(0, 0, -5), plMirror, 5, ulDynamic);                       // in the plane
    AddPolygon(0, Vector3f(0, 0, -5), Plane4f(0, 0.09f, 0.996f, 5), 5, ulDynamic);   // within 0.1
    AddPolygon(0, Vector3f(0, 0, -5), Plane4f(0, 0.11f, 0.994f, 5), 5, ulDynamic);   // beyond
    AddPolygon(0, Vector3f(20, 0, -5), plMirror, 5, ulDynamic);                      // far away
    AddPolygon(0, Vector3f(0, 0, -5), plMirror, 5, VPF_OCCLUDER);                    // not dynamic
    // Sector 1: polygon 5 faces back.
    AddPolygon(1, Vector3f(0, 0, -5), Plane4f(0, 0, -1, -5), 0, ulDynamic);
    for (INDEX i = 0; i < 2; i++) {
      CVisibilityNode &vn = mp_pvd->vd_avnNodes.Push();
      vn.vn_ulPolygonOffset = i == 0 ? 0 : 5;
      vn.vn_ctPolygonCount = i == 0 ? 5 : 1;
      vn.vn_boxBBox = i == 0 ? Box3f(-10, -10, -5, 30, 10, 10) : Box3f(-10, -10, -20, 10, 10, -5);
    }
    mp_pvd->OnDataChanged();
  }
  void TearDown(void) override {
    for (CRenderable *pre : mf_apre) {
      if (pre->re_pvdDomain != nullptr) pre->re_pvdDomain->UnclassifyRenderable(pre);
    }
    MirrorFrameTest::TearDown();
  }
  // The mirror at the portal, linked to sector 0 by hand.
  CMirrorRenderable *LinkedMirror(void) {
    CMirrorRenderable *pmr = tstCreateMirror(Vector3f(0, 0, -5), Vector3f(0, 0, 1), 2.0f, 2.0f, TRUE);
    mf_apre.push_back(pmr);
    pmr->re_pvdDomain = mp_pvd;
    mp_pvd->AddLink(pmr, 0, OBox3f(Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, -5)), Vector3f(1, 1, 0.1f)));
    pmr->UpdateReflectionPortals();
    return pmr;
  }
};

}  // namespace

TEST_F(MirrorPortalsTest, OnlyNearbyDynamicPortalsInTheMirrorsPlaneAreReflectionPortals) {
  CMirrorRenderable *pmr = LinkedMirror();
  ASSERT_EQ(pmr->mr_avplReflPortals.Count(), 2);
  EXPECT_EQ(pmr->mr_avplReflPortals[0].vpl_iSector, 0);
  EXPECT_EQ(pmr->mr_avplReflPortals[0].vpl_iPolygon, 0);
  EXPECT_EQ(pmr->mr_avplReflPortals[1].vpl_iPolygon, 1);
  EXPECT_EQ(pmr->mr_ulVisibilityAge, mp_pvd->vd_ulBuildAge);
  const BOOL abMirror[6] = {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE};
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_EQ((mp_pvd->vd_avpPolygons[i].vp_ulFlags & VPF_MIRROR) != 0, abMirror[i]) << i;
  }
  // Clearing takes the marks back while the domain is the same build.
  pmr->ClearReflectionPortals();
  EXPECT_EQ(pmr->mr_avplReflPortals.Count(), 0);
  for (INDEX i = 0; i < 6; i++) EXPECT_FALSE(mp_pvd->vd_avpPolygons[i].vp_ulFlags & VPF_MIRROR) << i;
  // A rebuilt domain's polygons are not the listed ones: no mark is touched.
  pmr->UpdateReflectionPortals();
  mp_pvd->OnDataChanged();
  pmr->ClearReflectionPortals();
  EXPECT_TRUE(mp_pvd->vd_avpPolygons[0].vp_ulFlags & VPF_MIRROR);
}

TEST_F(MirrorPortalsTest, ViewsStartBehindTheReflectionPortalsTheParentSees) {
  CMirrorRenderable *pmr = LinkedMirror();
  CViewRenCmd vrcParent;
  CStaticStackArray<INDEX> aiSectors;
  // A parent without visibility information: the mirror's own sectors.
  EXPECT_TRUE(renGetMirrorStartSectors(*pmr, vrcParent, FALSE, aiSectors));
  ASSERT_EQ(aiSectors.Count(), 1);
  EXPECT_EQ(aiSectors[0], 0);
  // A parent that saw portal 0: its sector, or the one beyond it.
  CStaticStackArray<INDEX> &aiSeen = renGetVisibleMirrors();
  vrcParent.vrc_iVisible = 1;
  vrcParent.vrc_iFirstVisibleB = aiSeen.Count();
  aiSeen.Push() = 0;
  vrcParent.vrc_ctVisibleB = 1;
  EXPECT_TRUE(renGetMirrorStartSectors(*pmr, vrcParent, FALSE, aiSectors));
  ASSERT_EQ(aiSectors.Count(), 1);
  EXPECT_EQ(aiSectors[0], 0);
  EXPECT_TRUE(renGetMirrorStartSectors(*pmr, vrcParent, TRUE, aiSectors));
  ASSERT_EQ(aiSectors.Count(), 1);
  EXPECT_EQ(aiSectors[0], 1);
  // A parent that saw no mirror polygon: the view is not used.
  vrcParent.vrc_ctVisibleB = 0;
  EXPECT_FALSE(renGetMirrorStartSectors(*pmr, vrcParent, FALSE, aiSectors));
  renFreeVisibleObjects();
}
