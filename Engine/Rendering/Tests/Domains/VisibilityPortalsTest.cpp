// The portal operations of the current world's visibility domain by
// locator: which polygons are portals, their points, the sectors of a
// renderable, and locators outside the domain.

#include "Engine/Rendering/Tests/Domains/VisibilityTestSupport.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Ptr.h"

namespace {

// A hall and a cellar side by side along x, joined by a doorway.
class VisibilityPortals : public VisibilityFixture {
protected:
  // Both stay -1 until SetUp has the sector numbers that AddRoom returns.
  INDEX m_iHall = -1, m_iCellar = -1;
  // The same doorway seen from its two sides: one polygon in the hall's sector and one in the
  // cellar's.
  VisPolyLocator m_vplHallSide, m_vplCellarSide;
  void SetUp() override {
    VisibilityFixture::SetUp();
    CVisibilityRooms vr(Domain());
    m_iHall = vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10));
    m_iCellar = vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10));
    // The box has no thickness on x: the doorway lies on the plane x = 10 that the two rooms
    // share, spanning z 4 to 6 and y 0 to 3.
    const INDEX iDoor = vr.AddPortal(m_iHall, m_iCellar, Box3f(10, 0, 4, 10, 3, 6));
    vr.Build();
    m_vplHallSide = Locator(m_iHall, vr.GetPortalPolygon(iDoor, 0));
    m_vplCellarSide = Locator(m_iCellar, vr.GetPortalPolygon(iDoor, 1));
  }
  VisPolyLocator Locator(INDEX iSector, INDEX iPolygon) {
    // A locator counts polygons from the start of its sector, while the room builder numbers them
    // across the whole domain. With an offset of 6, domain polygon 8 becomes polygon 2 of the
    // sector.
    return VisPolyLocator{iSector, iPolygon - (INDEX)Domain().vd_avnNodes[iSector].vn_ulPolygonOffset};
  }
  ULONG FlagsOf(const VisPolyLocator &vpl) {
    const CVisibilityNode &vn = Domain().vd_avnNodes[vpl.vpl_iSector];
    // The reverse of Locator: the sector's offset is added back to reach the domain's polygon
    // array.
    return Domain().vd_avpPolygons[(INDEX)vn.vn_ulPolygonOffset + vpl.vpl_iPolygon].vp_ulFlags;
  }
};

TEST_F(VisibilityPortals, TheDoorwayIsTheOnlyPortalOfEachRoomAndClosesOnBothSides) {
  for (INDEX iRoom : {m_iHall, m_iCellar}) {
    // Declared inside the loop, so the count of 1 is for this room alone.
    CStaticStackArray<VisPolyLocator> avpl;
    renGetSectorPortals(iRoom, avpl);
    ASSERT_EQ(avpl.Count(), 1) << iRoom;
    const VisPolyLocator &vplExpected = iRoom == m_iHall ? m_vplHallSide : m_vplCellarSide;
    EXPECT_EQ(avpl[0].vpl_iSector, vplExpected.vpl_iSector);
    EXPECT_EQ(avpl[0].vpl_iPolygon, vplExpected.vpl_iPolygon);
  }
  EXPECT_TRUE(renIsPortal(m_vplHallSide));
  // Picks a hall polygon that is certainly not the doorway: polygon 1 if the doorway is polygon 0,
  // otherwise polygon 0.
  EXPECT_FALSE(renIsPortal(VisPolyLocator{m_iHall, m_vplHallSide.vpl_iPolygon == 0 ? 1 : 0}));
  // Left out of the view pass, a polygon leading into another hides nothing
  // and opens nothing: not a portal.
  CVisibilityNode &vn = Domain().vd_avnNodes[m_iHall];
  // A reference into the domain's own array, so the flag change below is what renIsPortal reads.
  CVisibilityPolygon &vp = Domain().vd_avpPolygons[(INDEX)vn.vn_ulPolygonOffset + m_vplHallSide.vpl_iPolygon];
  vp.vp_ulFlags &= ~(ULONG)VPF_OCCLUDER;
  EXPECT_FALSE(renIsPortal(m_vplHallSide));
  // The bit has to come back before the closing and opening below, since the last check compares
  // the hall side's flags as a whole.
  vp.vp_ulFlags |= VPF_OCCLUDER;

  // The doorway's rectangle on the plane x = 10.
  CStaticStackArray<Vector3f> av;
  renGetPolygonVertices(m_vplCellarSide, av);
  ASSERT_EQ(av.Count(), 4);
  Box3f box = Box3f::Empty();
  // The union of the four corners does not depend on the order in which they are returned.
  for (INDEX i = 0; i < av.Count(); i++) box.Include(av[i]);
  EXPECT_EQ(box, Box3f(10, 0, 4, 10, 3, 6));

  // The view pass reads the side it looks through: both follow.
  renClosePortal(m_vplHallSide);
  EXPECT_TRUE(renIsPortalClosed(m_vplHallSide));
  EXPECT_TRUE(renIsPortalClosed(m_vplCellarSide));
  // Closed through the hall side but opened through the cellar side, so each call is shown to
  // reach the polygon it was not given.
  renOpenPortal(m_vplCellarSide);
  EXPECT_FALSE(renIsPortalClosed(m_vplHallSide));
  EXPECT_FALSE(renIsPortalClosed(m_vplCellarSide));
  // Compared for equality rather than by bit: a close followed by an open must leave no other flag
  // behind.
  EXPECT_EQ(FlagsOf(m_vplHallSide), (ULONG)(VPF_OCCLUDER | VPF_CLASSIFIER));
}

TEST_F(VisibilityPortals, ARenderableReportsTheSectorsOfTheCurrentDomainOnly) {
  // The default box reaches half a metre each way, so it spans x 9.5 to 10.5 and lies in both
  // rooms.
  CVdTestRenderable *preDoor = Add(Vector3f(10, 1, 5));
  CStaticStackArray<INDEX> aiSectors;
  renGetRenderableSectors(preDoor, aiSectors);
  ASSERT_EQ(aiSectors.Count(), 2);
  // The two sectors must differ, but their order is left open.
  EXPECT_NE(aiSectors[0], aiSectors[1]);
  // Linked into a domain that is not the current world's: none of its
  // sector numbers mean anything here.
  Ptr<CWorld> pwoHold(m_pwo);
  CWorld *pwoOther = new (mdTypeOf<CWorld>()) CWorld;
  Ptr<CWorld> pwoOtherHold(pwoOther);
  wldSetCurrentWorld(pwoOther, FALSE);
  // Empties the two sectors found before, so that the count of 0 can only come from the second
  // call.
  aiSectors.PopAll();
  renGetRenderableSectors(preDoor, aiSectors);
  EXPECT_EQ(aiSectors.Count(), 0);
  // TearDown deletes the renderable, which is linked into this world's domain, so the world is
  // made current again first.
  wldSetCurrentWorld(m_pwo, FALSE);
}

TEST_F(VisibilityPortals, ALocatorOutsideTheDomainReportsOnceForEachOperationAndChangesNothing) {
  // Polygon numbers run from 0 to this count less one, which makes the count itself the first bad
  // one.
  const INDEX ctHallPolygons = Domain().vd_avnNodes[m_iHall].vn_ctPolygonCount;
  // One step outside each end of both ranges: sector below and above, then polygon below and above
  // within a valid sector.
  const VisPolyLocator avplBad[] = {
    {-1, 0}, {Domain().vd_avnNodes.Count(), 0}, {m_iHall, -1}, {m_iHall, ctHallPolygons},
  };
  for (const VisPolyLocator &vpl : avplBad) {
    // A guard site that has reported stays quiet until it is rearmed, so each locator needs its
    // own rearming to be counted afresh.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CStaticStackArray<Vector3f> av;
    for (INDEX iCall = 0; iCall < 2; iCall++) {
      renClosePortal(vpl);
      renOpenPortal(vpl);
      EXPECT_FALSE(renIsPortalClosed(vpl));
      EXPECT_FALSE(renIsPortal(vpl));
      renGetPolygonVertices(vpl, av);
    }
    // Five operations run twice make ten failing calls but only five reports, one for each
    // operation.
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 5) << vpl.vpl_iSector << " " << vpl.vpl_iPolygon;
    EXPECT_EQ(av.Count(), 0);
    EXPECT_FALSE(renIsPortalClosed(m_vplHallSide));
  }
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CStaticStackArray<VisPolyLocator> avpl;
  // Three bad calls give one report: a sector below the range and one above it share the same
  // guard site.
  for (INDEX iSector : {(INDEX)-1, Domain().vd_avnNodes.Count(), (INDEX)-1}) renGetSectorPortals(iSector, avpl);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(avpl.Count(), 0);
}

TEST_F(VisibilityPortals, WithoutACurrentWorldNothingIsDoneOrReported) {
  // Keeps a hold on the world while it is not the current one, because m_pwo is a plain pointer
  // and the world is needed again below.
  Ptr<CWorld> pwoHold(m_pwo);
  wldSetCurrentWorld(nullptr, FALSE);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  renClosePortal(m_vplHallSide);
  // The locator is valid in the fixture's world, so the answer is false only for want of a current
  // world.
  EXPECT_FALSE(renIsPortalClosed(m_vplHallSide));
  EXPECT_FALSE(renIsPortal(m_vplHallSide));
  CStaticStackArray<VisPolyLocator> avpl;
  renGetSectorPortals(m_iHall, avpl);
  CStaticStackArray<Vector3f> av;
  renGetPolygonVertices(m_vplHallSide, av);
  EXPECT_EQ(avpl.Count() + av.Count(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  wldSetCurrentWorld(m_pwo, FALSE);
  // With the world back, the doorway is still open: the earlier close did not reach its domain.
  EXPECT_FALSE(renIsPortalClosed(m_vplHallSide));
}

}  // namespace
