// The fog volume in a test world with two rooms: its box and marker, the
// values it clamps, and the fog table of the visibility domain it fills as
// its renderable is linked and unlinked.

#include "Game/Tests/Environment/Atmosphere/AtmosphereTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Places fog entities and follows them into the visibility domain, where a sector's node holds an
// index into a shared fog table and each table entry holds a renderable with a count of the
// sectors using it. Placing a fog claims its listed sectors and deleting it gives them back,
// unless another fog or a rebuild has come in between. Tests that look at sectors must call
// BuildRooms before placing a fog; the last test drives the table directly, without entities.
class FogVolume : public AtmosphereEntities {
protected:
  INDEX fv_iHall = -1;
  INDEX fv_iCellar = -1;

  // A hall and a cellar joined by a doorway.
  void BuildRooms(void) {
    // The rooms meet in the plane x 10, and the doorway is a flat box in that plane, 3 high and 2
    // wide. Build comes last, once rooms and portal are known.
    CVisibilityRooms vr(Domain());
    fv_iHall = vr.GetRoomNode(vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10)));
    fv_iCellar = vr.GetRoomNode(vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10)));
    vr.AddPortal(fv_iHall, fv_iCellar, Box3f(10, 0, 4, 10, 3, 6));
    vr.Build();
  }
  CVisibilityDomain &Domain(void) { return *ecf_pwo->wo_pvdVisibility; }
  CVisibilityNode &Node(INDEX iNode) { return Domain().vd_avnNodes[iNode]; }
  // Null both for a node without an entry and for an entry whose renderable is gone.
  CFogRenderable *FogOf(INDEX iNode) { return Domain().GetSectorFog(&Node(iNode)); }
  // Counts the sectors that share the node's table entry, not the fogs in the node: a fog over
  // both rooms gives 2 for either of them. A negative index means no entry and gives 0.
  INDEX RefsOf(INDEX iNode) {
    const INDEX iSlot = Node(iNode).vn_iVisFogIndex;
    return iSlot < 0 ? 0 : Domain().vd_avfFogs[iSlot].vf_iRefCount;
  }
  CFogEntity *PlaceFog(const char *strSectors) { return Place<CFogEntity>(NewFogProperties(strSectors)); }
};

}  // namespace

TEST_F(FogVolume, TheDefaultBoxHangsBelowThePlacementWithTheMarkerUnderTheRenderable) {
  CFogProperties *pfp = NewFogProperties();
  EXPECT_TRUE(pfp->IsImportant());
  EXPECT_EQ(pfp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  CFogEntity *pen = Place<CFogEntity>(pfp);
  ASSERT_NE(pen, nullptr);
  CFogRenderable *pfr = pen->en_pre;
  ASSERT_NE(pfr, nullptr);
  // The placement is the middle of the top face: the box extends 12.5 to each side and 10 down.
  EXPECT_EQ(pfr->re_boxInfluence, Box3f(-12.5f, -10.0f, -12.5f, 12.5f, 0.0f, 12.5f));
  EXPECT_EQ(pfr->re_vcolFog, Color4f(50, 100, 150, 1));
  EXPECT_FLOAT_EQ(pfr->re_fDensity, 0.2f);
  // The renderable gets the property's fade plus 0.001, so even a fade of 0 arrives above zero.
  EXPECT_FLOAT_EQ(pfr->re_fGraduation, 5.001f);
  EXPECT_EQ(pfr->GetAbsolutePlacement().v, Vector3f(5, 3, 5));
  EXPECT_EQ(pfr->as_penOwner, pen);
  CEditorPrimitiveRenderable *preMarker = dynamic_cast<CEditorPrimitiveRenderable *>(pfr->as_pasFirstChild);
  ASSERT_NE(preMarker, nullptr);
  EXPECT_EQ(preMarker->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(preMarker->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(preMarker->re_colColor, FOG_MARKER_COLOR);
  EXPECT_EQ(preMarker->GetAbsolutePlacement().v, Vector3f(5, 3, 5));
  // The editor resizes the box through the three sizes.
  EXPECT_TRUE(pfp->SetEditorSize(Vector3f(4, 5, 6)));
  Vector3f vSize;
  EXPECT_TRUE(pfp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 5, 6));
  // Taken while the marker is alive. It reads null afterwards, which shows that the marker was
  // deleted along with the renderable it hangs from.
  const Handle<CAspect> hasMarker(preMarker);
  pen->Delete();
  EXPECT_EQ(pen->en_pre, nullptr);
  EXPECT_EQ(hasMarker.Get(), nullptr);
}

// The first row takes alpha 2 to 1, density 0 to 0.001 and fade -3 to 0; the last is in range and
// passes unchanged. The properties themselves are corrected, not just the renderable's copy.
TEST_F(FogVolume, AlphaDensityAndFadeOutOfRangeAreClampedAndWrittenBack) {
  const struct {
    FLOAT fAlpha, fDensity, fFade;
    FLOAT fAlphaOut, fDensityOut, fFadeOut;
  } acase[] = {
    {2.0f, 0.0f, -3.0f, 1.0f, 0.001f, 0.0f},
    {-1.0f, -5.0f, 0.0f, 0.0f, 0.001f, 0.0f},
    {0.5f, 0.3f, 7.0f, 0.5f, 0.3f, 7.0f},
  };
  for (const auto &c : acase) {
    // Names the failing row by its alpha, so the alphas in the table should stay distinct.
    SCOPED_TRACE(c.fAlpha);
    CFogProperties *pfp = NewFogProperties();
    pfp->ep_vcolFog = Color4f(200, -10, 3, c.fAlpha);
    pfp->ep_fDensity = c.fDensity;
    pfp->ep_fGraduation = c.fFade;
    CFogEntity *pen = Place<CFogEntity>(pfp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pre, nullptr);
    // The colour itself stays as placed.
    EXPECT_EQ(pfp->ep_vcolFog, Color4f(200, -10, 3, c.fAlphaOut));
    EXPECT_EQ(pfp->ep_fDensity, c.fDensityOut);
    EXPECT_EQ(pfp->ep_fGraduation, c.fFadeOut);
    EXPECT_EQ(pen->en_pre->re_vcolFog, pfp->ep_vcolFog);
    EXPECT_EQ(pen->en_pre->re_fDensity, c.fDensityOut);
    EXPECT_FLOAT_EQ(pen->en_pre->re_fGraduation, c.fFadeOut + 0.001f);
    pen->Delete();
  }
}

// The hall passes from one fog to the next, and the table must end up empty whatever the overlap.
TEST_F(FogVolume, AFogVolumeFillsItsSectorsWhileItIsThere) {
  BuildRooms();
  // Listens from before the placing, so that a valid sector list is shown to cause neither warning
  // nor error.
  CLogLines ll(LL_WARNING | LL_ERROR);
  CFogEntity *pen = PlaceFog("Hall");
  ASSERT_NE(pen, nullptr);
  CFogRenderable *pfr = pen->en_pre;
  ASSERT_NE(pfr, nullptr);
  EXPECT_EQ(FogOf(fv_iHall), pfr);
  EXPECT_EQ(RefsOf(fv_iHall), 1);
  EXPECT_EQ(FogOf(fv_iCellar), nullptr);
  // The entity remembers which build of the visibility data it registered with; the rebuild test
  // below depends on this.
  EXPECT_EQ(pen->en_ulVisibilityAge, Domain().vd_ulBuildAge);
  // The renderable is linked to the listed sector only.
  CStaticStackArray<INDEX> aiSectors;
  renGetRenderableSectors(pfr, aiSectors);
  ASSERT_EQ(aiSectors.Count(), 1);
  EXPECT_EQ(aiSectors[0], fv_iHall);
  EXPECT_TRUE(ll.Lines().empty());
  // A second fog over both rooms, one of them named twice: the cellar's
  // fog, and the hall's now too.
  CFogEntity *penBoth = PlaceFog("Cellar, Hall");
  ASSERT_NE(penBoth, nullptr);
  EXPECT_EQ(FogOf(fv_iCellar), penBoth->en_pre);
  EXPECT_EQ(FogOf(fv_iHall), penBoth->en_pre);
  // Both rooms now share the second fog's entry, hence 2. The first fog no longer holds the hall.
  EXPECT_EQ(RefsOf(fv_iHall), 2);
  penBoth->Delete();
  pen->Delete();
  EXPECT_EQ(Node(fv_iHall).vn_iVisFogIndex, -1);
  EXPECT_EQ(Node(fv_iCellar).vn_iVisFogIndex, -1);
  // Entries stay in the table after use; a free one has a count of 0 and no renderable.
  for (INDEX i = 0; i < Domain().vd_avfFogs.Count(); i++) {
    EXPECT_EQ(Domain().vd_avfFogs[i].vf_iRefCount, 0);
    EXPECT_EQ(Domain().vd_avfFogs[i].vf_hfrFog.Get(), nullptr);
  }
}

TEST_F(FogVolume, OfTwoFogsInOneSectorTheLastRegisteredKeepsItWhenTheOtherGoes) {
  BuildRooms();
  CFogEntity *penFirst = PlaceFog("Hall");
  CFogEntity *penLast = PlaceFog("Hall");
  ASSERT_NE(penFirst, nullptr);
  ASSERT_NE(penLast, nullptr);
  EXPECT_EQ(FogOf(fv_iHall), penLast->en_pre);
  // The hall's entry belongs to the other fog by now, so this withdrawal must leave it alone.
  penFirst->Delete();
  EXPECT_EQ(FogOf(fv_iHall), penLast->en_pre);
  EXPECT_EQ(RefsOf(fv_iHall), 1);
  penLast->Delete();
  EXPECT_EQ(FogOf(fv_iHall), nullptr);
}

// The entity registered with an older build, so its claims may no longer match the nodes. Deleting
// it must not touch the index or the count.
TEST_F(FogVolume, AWithdrawalAfterTheVisibilityDataWasRebuiltClearsNothing) {
  BuildRooms();
  CFogEntity *pen = PlaceFog("Hall");
  ASSERT_NE(pen, nullptr);
  const INDEX iSlot = Node(fv_iHall).vn_iVisFogIndex;
  ASSERT_GE(iSlot, 0);
  Domain().OnDataChanged();
  // Read after the change, so this is the age that the entity has to carry at the end.
  const ULONG ulAge = Domain().vd_ulBuildAge;
  pen->Delete();
  EXPECT_EQ(Node(fv_iHall).vn_iVisFogIndex, iSlot);
  EXPECT_EQ(Domain().vd_avfFogs[iSlot].vf_iRefCount, 1);
  EXPECT_EQ(pen->en_ulVisibilityAge, ulAge);
  // The slot's renderable is gone: the sector has no fog to give.
  EXPECT_EQ(FogOf(fv_iHall), nullptr);
}

// The mistake is reported, but the entity is still created; it just claims no sector.
TEST_F(FogVolume, AnEmptySectorListIsReportedAsAnErrorAndFillsNoSector) {
  BuildRooms();
  CLogLines ll(LL_ERROR);
  CFogEntity *pen = PlaceFog("");
  ASSERT_NE(pen, nullptr);
  // The text contains the entity's address and ID, so it can only be put together after placing.
  const CString strLine = CString::PrintF("Fog entity %1 (%2) doesn't have specified list of visibility sectors.",
                                          CString::FromObjectAddress(pen, "CFogEntity"), pen->en_ulEntityID);
  EXPECT_EQ(ll.Count(LL_ERROR, strLine.ConstData()), 1);
  EXPECT_EQ(FogOf(fv_iHall), nullptr);
  EXPECT_EQ(FogOf(fv_iCellar), nullptr);
  pen->Delete();
}

TEST_F(FogVolume, TheFogTableSharesCountsAndReusesItsEntries) {
  BuildRooms();
  CVisibilityDomain &vd = Domain();
  // These belong to no entity, so the test has to delete them itself.
  CFogRenderable *pfrA = new (mdTypeOf<CFogRenderable>()) CFogRenderable;
  CFogRenderable *pfrB = new (mdTypeOf<CFogRenderable>()) CFogRenderable;
  // One renderable in two sectors shares one entry.
  vd.SetSectorFog(&Node(fv_iHall), pfrA);
  vd.SetSectorFog(&Node(fv_iCellar), pfrA);
  EXPECT_EQ(Node(fv_iHall).vn_iVisFogIndex, Node(fv_iCellar).vn_iVisFogIndex);
  EXPECT_EQ(RefsOf(fv_iHall), 2);
  EXPECT_EQ(vd.FindSectorFogEntry(pfrA), Node(fv_iHall).vn_iVisFogIndex);
  EXPECT_EQ(vd.FindSectorFogEntry(pfrB), -1);
  // B takes a new entry; once A has no sector, its entry is free for B's.
  vd.SetSectorFog(&Node(fv_iHall), pfrB);
  // Read from the cellar, as the hall has just moved to B's entry. A's count has dropped from 2 to
  // 1.
  const INDEX iSlotA = Node(fv_iCellar).vn_iVisFogIndex;
  EXPECT_NE(Node(fv_iHall).vn_iVisFogIndex, iSlotA);
  // Takes A's count from 1 to 0, which also clears the renderable in the entry.
  vd.SetSectorFog(&Node(fv_iCellar), nullptr);
  EXPECT_EQ(vd.vd_avfFogs[iSlotA].vf_iRefCount, 0);
  EXPECT_EQ(vd.vd_avfFogs[iSlotA].vf_hfrFog.Get(), nullptr);
  EXPECT_EQ(vd.GetSectorFog(&Node(fv_iCellar)), nullptr);
  // Unchanged below, which shows that the freed entry was taken again instead of a new one being
  // added.
  const INDEX ctSlots = vd.vd_avfFogs.Count();
  vd.SetSectorFog(&Node(fv_iCellar), pfrA);
  EXPECT_EQ(Node(fv_iCellar).vn_iVisFogIndex, iSlotA);
  EXPECT_EQ(vd.vd_avfFogs.Count(), ctSlots);
  // A gone renderable leaves its sectors without fog; no sector trips the
  // code guard once.
  obDeleteObject(pfrA);
  EXPECT_EQ(vd.GetSectorFog(&Node(fv_iCellar)), nullptr);
  vd.SetSectorFog(&Node(fv_iCellar), nullptr);
  vd.SetSectorFog(&Node(fv_iHall), nullptr);
  obDeleteObject(pfrB);
  // A guard site reports once until it is rearmed, so a trip in an earlier test would otherwise
  // hide the ones expected here.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  vd.SetSectorFog(nullptr, nullptr);
  vd.SetSectorFog(nullptr, nullptr);
  EXPECT_EQ(vd.GetSectorFog(nullptr), nullptr);
  // Three calls but two reports: the second SetSectorFog hits a site that has already reported,
  // while GetSectorFog has a site of its own.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 2);
  // Rearmed again so that later tests get their own first report.
  dbgRearmCodeGuardSites();
}
