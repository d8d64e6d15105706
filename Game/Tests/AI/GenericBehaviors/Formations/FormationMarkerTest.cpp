// Formation markers in a world: what a marker keeps and shows, how a
// markers formation shares its slots out among markers by weight, and the
// properties a marker's debug view links.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include <cmath>
#include <vector>

namespace {

// Puts formation markers into a test world and checks their visuals, the slots they give and the
// links between their properties. NewProperties makes a marker's properties, Make turns them into
// a live entity, and AddMarker enters them with a weight in a markers formation. Such a formation
// needs ResolveMarkerLinks after its markers are made, and again when they change, before Slot can
// reach them. The fixture keeps the properties until TearDown, which deletes the entities before
// them. The random vector table and the global random state are put back as they were found.
class FormationMarker : public EntityCommandsFixture {
protected:
  // Holds what NewProperties made, so that TearDown can delete it once the entities are gone.
  std::vector<CEntityProperties *> fm_apep;
  BOOL fm_bFilledTable = FALSE;
  SRandomState fm_rsSaved{};

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    fm_rsSaved = mth_rsRandom;
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      fm_bFilledTable = TRUE;
    }
  }
  // The base TearDown comes last, because the loop over the entities still needs the fixture's
  // world.
  void TearDown(void) override {
    // The entities first: they still name their properties' formations.
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (CEntityProperties *pep : fm_apep) obDeleteObject(pep);
    if (fm_bFilledTable) mthClearRandomVectorTable();
    mth_rsRandom = fm_rsSaved;
    EntityCommandsFixture::TearDown();
  }
  // Formations handed to properties are allocated with their data type, like the other reflected
  // objects here. Formations that a test only asks for slots can live on the stack.
  template<class T> static T *NewFormation(void) { return new (mdTypeOf<T>()) T; }
  // Makes properties without an entity; Make adds that. A null formation is allowed and gives a
  // marker that answers with its own placement.
  CFormationMarkerProperties *NewProperties(CFormation *pf, const Vector3f &v = Vector3f(0, 0, 0),
                                            const Quaternion &q = Quaternion::Identity()) {
    CFormationMarkerProperties *pfmp = new (mdTypeOf<CFormationMarkerProperties>()) CFormationMarkerProperties;
    pfmp->ep_qvPlacement = QuatVect(q, v);
    pfmp->ep_pfFormation = pf;
    fm_apep.push_back(pfmp);
    return pfmp;
  }
  // The marker made from the properties, as a world makes it.
  static CFormationMarkerEntity *Make(CFormationMarkerProperties *pfmp) {
    CFormationMarkerEntity *pen = new (mdTypeOf<CFormationMarkerEntity>()) CFormationMarkerEntity;
    wldAddEntity(pen);
    // The properties must name the entity, since a markers formation stores properties and gets
    // from them to the marker. It is set before OnCreate and OnUpdateProperties, so it already
    // holds while those run.
    pfmp->ep_penEntity = pen;
    pen->OnCreate(pfmp);
    pen->OnUpdateProperties(pfmp);
    return pen;
  }
  // Stores only the properties and the weight. The marker entity is not looked up here, so the
  // caller resolves the links afterwards.
  static void AddMarker(CMarkersFormation &mf, CFormationMarkerProperties *pfmp, INDEX iWeight) {
    CWeightedFormationMarker &wfm = mf.mf_wfm.wfm_awfmWeightedFormMarkers.Push();
    wfm.wfm_hepFormationMarker = pfmp;
    wfm.wfm_iWeight = iWeight;
  }
  // Returns only the position. The seed is fixed at 0.4, the same value the tests pass to
  // GetMarkerSlotCount, so slots and shares can be compared even in random order.
  static Vector3f Slot(CFormation &f, INDEX i, INDEX ct, const QuatVect &qvBase = QuatVect::Identity(),
                       const Handle<CEntity> &henReference = Handle<CEntity>()) {
    return f.GetSlotPlacement(henReference, 0.4f, qvBase, i, ct).v;
  }
  // The editor boxes hung directly below the aspect, newest first.
  static std::vector<CEditorPrimitiveRenderable *> BoxesBelow(CAspect *pas) {
    std::vector<CEditorPrimitiveRenderable *> apepr;
    // Only direct children are visited, and the cast leaves out aspects of other kinds, so the
    // size of the result is the number of boxes at this one level.
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      if (CEditorPrimitiveRenderable *pepr = dynamic_cast<CEditorPrimitiveRenderable *>(pasChild)) apepr.push_back(pepr);
    }
    return apepr;
  }
};

void FmExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

}  // namespace

TEST_F(FormationMarker, AMarkerKeepsItsPlacementAndACopyOfTheFormationAndShowsACubeWithAnArrow) {
  const Quaternion qTurn = mthAnglesToQuaternion(Vector3f(0.6f, 0.0f, 0.0f));
  CLineFormation *plf = NewFormation<CLineFormation>();
  plf->lf_fLineLength = 8.0f;
  CFormationMarkerProperties *pfmp = NewProperties(plf, Vector3f(2, 0, -3), qTurn);
  CFormationMarkerEntity *pen = Make(pfmp);
  FmExpectNear(pen->GetPlacement().v, Vector3f(2, 0, -3));
  EXPECT_EQ(pen->en_qvOriginalPlacement.q, qTurn);
  ASSERT_NE(pen->en_pfFormation, nullptr);
  // The marker must hold an object of its own: a later change to the properties' formation may
  // reach it only through OnUpdateProperties.
  EXPECT_NE(pen->en_pfFormation, plf);
  ASSERT_EQ(pen->en_pfFormation->mdGetDataType(), mdTypeOf<CLineFormation>());
  EXPECT_EQ(static_cast<CLineFormation *>(pen->en_pfFormation)->lf_fLineLength, 8.0f);

  CEditorPrimitiveRenderable *peprCube = pen->en_hre.Get();
  CEditorPrimitiveRenderable *peprArrow = pen->en_hreDir.Get();
  ASSERT_NE(peprCube, nullptr);
  ASSERT_NE(peprArrow, nullptr);
  EXPECT_EQ(peprCube->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(peprCube->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  // The cube is 1 high and its centre is raised by 0.5, so it rests on the marker's position.
  FmExpectNear(peprCube->GetAbsolutePlacement().v, Vector3f(2, 0.5f, -3));
  EXPECT_EQ(peprArrow->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(peprArrow->re_pdPrimitive.GetSize(), Vector3f(1, 1.2f, 1));
  EXPECT_EQ(peprArrow->as_pasParent, peprCube);
  // The offset is half the cube's depth plus half the cone's length, 0.5 + 0.6 = 1.1, which sets
  // the cone against the cube's front face.
  EXPECT_EQ(peprArrow->GetRelativePlacement().v, Vector3f(0, 0, -1.1f));
  // The cone's tip points along the marker's facing.
  FmExpectNear(peprArrow->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0)), qTurn.Rotate(Vector3f(0, 0, -1)));
  // The formation's line stands below the cube, 1 m up from the marker.
  CEditorPrimitiveRenderable *peprLine = static_cast<CLineFormation *>(pen->en_pfFormation)->lf_hreLine.Get();
  ASSERT_NE(peprLine, nullptr);
  EXPECT_EQ(peprLine->as_pasParent, peprCube);
  EXPECT_EQ(peprLine->GetOwner(), pen);
  EXPECT_EQ(peprLine->re_pdPrimitive.GetSize(), Vector3f(8, 2, 0.2f));
  EXPECT_EQ(peprLine->re_colColor, 0x550000FFUL);
  // The box is 2 high with its centre at 1, so its lower edge is level with the marker.
  FmExpectNear(peprLine->GetAbsolutePlacement().v, Vector3f(2, 1, -3));
  // Creating and updating the marker shows the formation's shape without slot cubes; those need a
  // slot count, as given to CreateVisual below.
  EXPECT_TRUE(BoxesBelow(peprLine).empty());

  // Shown with slots: a cube per slot, raised 0.25 above the slot.
  pen->CreateVisual(3);
  // The handle is read again, so the checks do not lean on the line pointer taken before
  // CreateVisual.
  peprLine = static_cast<CLineFormation *>(pen->en_pfFormation)->lf_hreLine.Get();
  ASSERT_NE(peprLine, nullptr);
  const std::vector<CEditorPrimitiveRenderable *> apeprSlots = BoxesBelow(peprLine);
  ASSERT_EQ(apeprSlots.size(), 3u);
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    // Children are listed newest first, so slot 0 is the last of the three: i = 0 reads index 2.
    CEditorPrimitiveRenderable *peprSlot = apeprSlots[2 - i];
    EXPECT_EQ(peprSlot->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(peprSlot->re_colColor, 0xFFFFFF00UL);
    // The expected slots use the marker's placement as base. The line is 8 long, so they lie at
    // -4, 0 and 4 along its turned x axis. The line is not in random order, so the seed plays no
    // part.
    const Vector3f vSlot = Slot(*pen->en_pfFormation, i, 3, pen->GetPlacement());
    FmExpectNear(peprSlot->GetAbsolutePlacement().v, vSlot + Vector3f(0, 0.25f, 0));
  }

  // An update copies the formation again; deleting lets foreign aspects go.
  plf->lf_fLineLength = 4.0f;
  pen->OnUpdateProperties(pfmp);
  ASSERT_NE(pen->en_pfFormation, nullptr);
  EXPECT_NE(pen->en_pfFormation, plf);
  EXPECT_EQ(static_cast<CLineFormation *>(pen->en_pfFormation)->lf_fLineLength, 4.0f);
  CFormationMarkerEntity *penOther = Make(NewProperties(nullptr));
  EXPECT_EQ(penOther->en_pfFormation, nullptr);
  // This box belongs to another entity but hangs below the first marker's cube. Deleting that
  // marker must detach it and not delete it with the cube.
  CEditorPrimitiveRenderable *peprForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprForeign->as_penOwner = penOther;
  peprForeign->SetParent(pen->en_hre.Get());
  // The handle is copied out because the entity must not be read after Delete; the copy then shows
  // that the cube is gone.
  const Handle<CEditorPrimitiveRenderable> hreCube = pen->en_hre;
  pen->Delete();
  EXPECT_EQ(hreCube.Get(), nullptr);
  EXPECT_EQ(peprForeign->as_pasParent, nullptr);
  // The box is now detached and still alive, so the test deletes it itself.
  obDeleteObject(static_cast<CAspect *>(peprForeign));
}

TEST_F(FormationMarker, TheShapesShowTheirBandsAsBoxesAndTheSliceAsAPieSlice) {
  CVFormation *pvf = NewFormation<CVFormation>();
  CRectFormation *prf = NewFormation<CRectFormation>();
  CPieSliceFormation *ppsf = NewFormation<CPieSliceFormation>();
  // These references go to the copies held by the markers, as it is the copies that carry the
  // handles of the shown boxes.
  CVFormation &vf = *static_cast<CVFormation *>(Make(NewProperties(pvf))->en_pfFormation);
  CRectFormation &rf = *static_cast<CRectFormation *>(Make(NewProperties(prf))->en_pfFormation);
  CPieSliceFormation &psf = *static_cast<CPieSliceFormation *>(Make(NewProperties(ppsf))->en_pfFormation);
  // Each arm's box lies along its arm, its middle halfway out.
  const FLOAT fSin = std::sin(MTH_PI / 3.0f), fCos = std::cos(MTH_PI / 3.0f);
  // The default V opens 120 degrees, 60 to each side of -z. With a side of 10, the left arm's
  // middle is at about (-4.33, 0, -2.5), raised by 1 for a box that is 2 high.
  const struct {
    CEditorPrimitiveRenderable *pepr;
    Vector3f vDir;
  } aArms[] = {{vf.vf_hreLeftSide.Get(), Vector3f(-fSin, 0, -fCos)}, {vf.vf_hreRightSide.Get(), Vector3f(fSin, 0, -fCos)}};
  for (const auto &a : aArms) {
    ASSERT_NE(a.pepr, nullptr);
    EXPECT_EQ(a.pepr->re_pdPrimitive.GetSize(), Vector3f(10, 2, 0.2f));
    FmExpectNear(a.pepr->GetAbsolutePlacement().v, a.vDir * 5.0f + Vector3f(0, 1, 0));
    FmExpectNear(a.pepr->GetAbsolutePlacement().q.Rotate(Vector3f(1, 0, 0)), a.vDir);
  }
  // The four boxes fill the band between 10 x 10 and 15 x 15.
  const struct {
    CEditorPrimitiveRenderable *pepr;
    Vector3f vAt, vSize;
  } aSides[] = {
    {rf.rf_hreFront.Get(), Vector3f(0, 1, -6.25f), Vector3f(15, 2, 2.5f)},
    {rf.rf_hreBack.Get(), Vector3f(0, 1, 6.25f), Vector3f(15, 2, 2.5f)},
    {rf.rf_hreLeft.Get(), Vector3f(-6.25f, 1, 0), Vector3f(2.5f, 2, 10)},
    {rf.rf_hreRight.Get(), Vector3f(6.25f, 1, 0), Vector3f(2.5f, 2, 10)},
  };
  // The band is (15 - 10) / 2 = 2.5 wide, and its middle lies at 5 + 1.25 = 6.25. Front and back
  // take the full width of 15, so the sides are only 10 long and the boxes do not overlap at the
  // corners.
  for (const auto &s : aSides) {
    ASSERT_NE(s.pepr, nullptr);
    FmExpectNear(s.pepr->GetAbsolutePlacement().v, s.vAt);
    EXPECT_EQ(s.pepr->re_pdPrimitive.GetSize(), s.vSize);
    EXPECT_EQ(s.pepr->re_colColor, 0x550000FFUL);
  }
  CPieSliceRenderable *ppsr = psf.psf_hrePieSlice.Get();
  ASSERT_NE(ppsr, nullptr);
  EXPECT_EQ(ppsr->re_fRMin, 10.0f);
  EXPECT_EQ(ppsr->re_fRMax, 12.0f);
  // The angle of 120 is split evenly about straight ahead, giving -60 to 60.
  EXPECT_EQ(ppsr->re_fStartAngle, -60.0f);
  EXPECT_EQ(ppsr->re_fEndAngle, 60.0f);
  EXPECT_EQ(ppsr->re_fHeight, 2.0f);
  EXPECT_EQ(ppsr->re_colColor, 0x550000FFUL);
  // A formation that is not to be viewed shows nothing.
  psf.f_bViewFormation = FALSE;
  // The slice was visible until now, so this call must also remove what an earlier one showed. The
  // slot count of 4 makes no difference.
  psf.ShowFormation(nullptr, nullptr, 0.0f, 4);
  EXPECT_EQ(psf.psf_hrePieSlice.Get(), nullptr);
}

// Neither marker has a formation of its own, so each slot lands exactly on a marker's position and
// its x tells which marker took it.
TEST_F(FormationMarker, WeightsTwoAndOneShareSixSlotsAsTwoThirdsAndOneThirdInTurn) {
  CFormationMarkerProperties *pfmpA = NewProperties(nullptr, Vector3f(10, 0, 0));
  CFormationMarkerProperties *pfmpB = NewProperties(nullptr, Vector3f(-10, 0, 0));
  Make(pfmpA);
  Make(pfmpB);
  CMarkersFormation mf;
  AddMarker(mf, pfmpA, 2);
  AddMarker(mf, pfmpB, 1);
  mf.ResolveMarkerLinks();
  // The base differs from both markers, so falling back to it cannot be mistaken for a marker's
  // slot.
  const QuatVect qvBase(Quaternion::Identity(), Vector3f(0, 5, 0));
  // The pattern repeats after the weight sum of 3: indices 0 and 1 of each round go to the first
  // marker, index 2 to the second.
  const FLOAT afX[] = {10, 10, -10, 10, 10, -10};
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(Slot(mf, i, 6, qvBase), Vector3f(afX[i], 0, 0)) << i;
  // Two full rounds of three slots give 2 * 2 = 4 and 2 * 1 = 2.
  EXPECT_EQ(mf.GetMarkerSlotCount(0.4f, 0, 6), 4);
  EXPECT_EQ(mf.GetMarkerSlotCount(0.4f, 1, 6), 2);
  // Fewer slots than the weights: the first slots go in array order.
  EXPECT_EQ(mf.GetMarkerSlotCount(0.4f, 0, 2), 2);
  // Both slots fall in the first marker's part of the round, so the second gets none.
  EXPECT_EQ(mf.GetMarkerSlotCount(0.4f, 1, 2), 0);
  // A weight below 0 counts as 0: every slot goes to the other marker.
  mf.mf_wfm.wfm_awfmWeightedFormMarkers[0].wfm_iWeight = -5;
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(Slot(mf, i, 4, qvBase), Vector3f(-10, 0, 0)) << i;
  // With no weight at all, and with every marker missing, the base placement.
  mf.mf_wfm.wfm_awfmWeightedFormMarkers[1].wfm_iWeight = 0;
  // The weights are now -5 and 0, so there is nothing to share by and no marker may be chosen.
  EXPECT_EQ(Slot(mf, 1, 4, qvBase), qvBase.v);
  // The weights are valid again, so the base placement below can only come from the cleared links.
  mf.mf_wfm.wfm_awfmWeightedFormMarkers[0].wfm_iWeight = 2;
  mf.mf_wfm.wfm_awfmWeightedFormMarkers[1].wfm_iWeight = 1;
  mf.ClearMarkerLinks();
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(Slot(mf, i, 6, qvBase), qvBase.v) << i;
  mf.ResolveMarkerLinks();
  for (CEntity *pen : {pfmpA->ep_penEntity, pfmpB->ep_penEntity}) pen->Delete();
  // The properties must not go on naming deleted entities, because the second ResolveMarkerLinks
  // below reads them again. The Slot call before it checks links that were resolved while the
  // markers still lived.
  pfmpA->ep_penEntity = pfmpB->ep_penEntity = nullptr;
  EXPECT_EQ(Slot(mf, 0, 6, qvBase), qvBase.v);
  mf.ResolveMarkerLinks();
  EXPECT_EQ(Slot(mf, 0, 6, qvBase), qvBase.v);
}

// With equal weights, five slots go in turn to A, B, A, B, A. A spreads its three over its default
// line of 20, at x = -10, 0 and 10, while B has no formation and puts both of its slots on its own
// position.
TEST_F(FormationMarker, AMarkerPlacesItsShareOnItsOwnFormationAndTheRandomOrderKeepsTheShares) {
  CLineFormation *plf = NewFormation<CLineFormation>();
  CFormationMarkerProperties *pfmpA = NewProperties(plf, Vector3f(0, 0, -20));
  CFormationMarkerProperties *pfmpB = NewProperties(nullptr, Vector3f(0, 0, 20));
  Make(pfmpA);
  Make(pfmpB);
  CMarkersFormation mf;
  AddMarker(mf, pfmpA, 1);
  AddMarker(mf, pfmpB, 1);
  mf.ResolveMarkerLinks();
  // Five slots, wrapping over the two markers: 0, 2, 4 on A's line of three.
  FmExpectNear(Slot(mf, 0, 5), Vector3f(-10, 0, -20));
  FmExpectNear(Slot(mf, 2, 5), Vector3f(0, 0, -20));
  FmExpectNear(Slot(mf, 4, 5), Vector3f(10, 0, -20));
  FmExpectNear(Slot(mf, 3, 5), Vector3f(0, 0, 20));
  // Inverted: the last slot comes first.
  mf.f_bInvertOrder = TRUE;
  // Index 0 of 5 turns into index 4, which is the third of A's slots and so the right end of its
  // line.
  FmExpectNear(Slot(mf, 0, 5), Vector3f(10, 0, -20));
  mf.f_bInvertOrder = FALSE;
  // In random order each marker still takes its share.
  mf.mf_wfm.wfm_bRndOrder = TRUE;
  // The two markers lie on opposite sides of z = 0, A at -20 and B at 20, so the sign of z tells
  // whose slot it is.
  INDEX ctA = 0;
  for (INDEX i = 0; i < 5; i++) ctA += Slot(mf, i, 5).z < 0.0f ? 1 : 0;
  EXPECT_EQ(ctA, mf.GetMarkerSlotCount(0.4f, 0, 5));
  // Whatever the order, the shares must add up to the count, so that no slot is lost or given
  // twice.
  EXPECT_EQ(mf.GetMarkerSlotCount(0.4f, 0, 5) + mf.GetMarkerSlotCount(0.4f, 1, 5), 5);
  // Nearest to the reference: a marker or a slot, whichever is closest.
  mf.mf_wfm.wfm_bRndOrder = FALSE;
  mf.mf_wfm.wfm_bClosestToPlayer = TRUE;
  // The reference is about 1.4 from the right end of A's line. Index 3 would go to B by weight, so
  // the result shows that distance decides here and not the index.
  CFormationMarkerEntity *penReference = Make(NewProperties(nullptr, Vector3f(9, 0, -19)));
  FmExpectNear(Slot(mf, 3, 5, QuatVect::Identity(), penReference), Vector3f(10, 0, -20));
  // Now B is about 5.1 away and A's line about 35. Index 0 would go to A by weight, so again only
  // distance explains the result.
  penReference->en_qvOriginalPlacement.v = Vector3f(1, 0, 15);
  FmExpectNear(Slot(mf, 0, 5, QuatVect::Identity(), penReference), Vector3f(0, 0, 20));
  // The markers show their shares.
  mf.mf_wfm.wfm_bClosestToPlayer = FALSE;
  mf.ShowFormation(nullptr, nullptr, 0.4f, 5);
  CFormationMarkerEntity *penA = static_cast<CFormationMarkerEntity *>(pfmpA->ep_penEntity);
  CEditorPrimitiveRenderable *peprLine = static_cast<CLineFormation *>(penA->en_pfFormation)->lf_hreLine.Get();
  ASSERT_NE(peprLine, nullptr);
  // A shows cubes for its own share of three and not for all five slots.
  EXPECT_EQ(BoxesBelow(peprLine).size(), 3u);
}

// The formation's only marker is the one that holds the formation, so without a limit both the
// slot lookup and the visuals would recurse without end.
TEST_F(FormationMarker, MarkersThatLeadBackToThemselvesEndAtTheNestingLimitWithOneWarning) {
  CMarkersFormation *pmf = NewFormation<CMarkersFormation>();
  CFormationMarkerProperties *pfmp = NewProperties(pmf, Vector3f(3, 0, 3));
  AddMarker(*pmf, pfmp, 1);
  CLogLines ll(LL_WARNING);
  CFormationMarkerEntity *pen = Make(pfmp);
  ASSERT_NE(pen->en_pfFormation, nullptr);
  // Making the marker already shows its formation and may log. Those lines are dropped, so the
  // count below covers only the slot lookup.
  ll.Take();
  // The marker's copy names the marker itself.
  EXPECT_EQ(Slot(*pen->en_pfFormation, 0, 4), Vector3f(3, 0, 3));
  const std::string strWarning =
    "Formation markers nest more than 4 deep; the deeper markers give their own placement.\n";
  EXPECT_EQ(ll.Count(LL_WARNING, strWarning), 1);
  // The visuals follow the same loop; the call has to come back and leave the marker's cube in
  // place.
  pen->CreateVisual(2);
  EXPECT_NE(pen->en_hre.Get(), nullptr);
}

TEST_F(FormationMarker, TheDebugViewCollectsLinkedPropertiesDepthFirstLinksFromBeforeLinksTo) {
  // A -> B -> D, C -> A, E -> B, and F alone.
  CFormationMarkerProperties *apfmp[6];
  for (CFormationMarkerProperties *&pfmp : apfmp) pfmp = NewProperties(nullptr);
  // The table holds pairs of properties, the one that links first and the one linked to second. It
  // is not the fixture's own, so the test has to take its pairs out again.
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  ASSERT_NE(prt, nullptr);
  const auto Link = [&](INDEX iFrom, INDEX iTo) { prt->AddPair(apfmp[iFrom], apfmp[iTo]); };
  Link(0, 1);
  Link(1, 3);
  Link(2, 0);
  Link(4, 1);
  CDynamicContainer<CEntityProperties> cep;
  frmCollectLinkedProperties(apfmp[0], cep);
  std::vector<CEntityProperties *> apep;
  for (INDEX i = 0; i < cep.Count(); i++) apep.push_back(cep[i]);
  // From A the walk follows its link to B and on to D. Back at B it takes the links to B, where A
  // is already in and E is new. Back at A it takes the link from C. F has no links and stays out.
  const std::vector<CEntityProperties *> apepExpected = {apfmp[0], apfmp[1], apfmp[3], apfmp[4], apfmp[2]};
  EXPECT_EQ(apep, apepExpected);
  // A loop is walked once.
  Link(3, 0);
  CDynamicContainer<CEntityProperties> cepLoop;
  frmCollectLinkedProperties(apfmp[3], cepLoop);
  EXPECT_EQ(cepLoop.Count(), 5);
  // Each pair added above has one of these properties first, so this removes them all before
  // TearDown deletes the properties they name.
  for (CFormationMarkerProperties *pfmp : apfmp) prt->RemovePairsByFirst(pfmp);
}

// The translucent debug pass of the world information calls a marker as any
// base entity: the arrow to the nearest path marker is drawn.
TEST_F(FormationMarker, TheTranslucentDebugPassDrawsTheArrowToThePathMarker) {
  CFormationMarkerEntity *pen = Make(NewProperties(nullptr));
  CPathMarkerEntity *penPath = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(penPath);
  penPath->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)));
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice rd;
  gfx_pGfxDevice = &rd;
  static_cast<CBaseEntity *>(pen)->RenderDebugTranslucent3D();
  const size_t ctDraws = rd.rd_ardDraws.size();
  // The global device is put back before the check, because the recording device is a local and is
  // gone when the test ends.
  gfx_pGfxDevice = pgdPrevious;
  EXPECT_GT(ctDraws, 0u);
}
