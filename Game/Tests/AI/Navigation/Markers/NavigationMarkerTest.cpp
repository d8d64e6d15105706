// Navigation markers: the box that places them, the six links their
// properties give, and what a read marker keeps of a damaged range.

#include "Game/Tests/AI/Navigation/Markers/MarkerTestSupport.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <limits>

namespace {

// Exercises a marker entity together with the properties record it is made from. NewMarker creates
// a record in a list that the fixture keeps, then makes the entity from that record. Tests edit
// the record and pass it to OnUpdateProperties to see what the entity takes over. The entity keeps
// no visible placement apart from its box, so placement, copying and deletion are all checked
// through en_pre. TearDown hands the fixture's world to the list, so this has to happen before the
// base class tears down.
class NavigationMarker : public EntityCommandsFixture {
protected:
  CMarkerPropertiesList nm_mpl;
  void TearDown(void) override {
    nm_mpl.DeleteWithEntitiesOf(ecf_pwo);
    EntityCommandsFixture::TearDown();
  }
  CVQ1NavigationMarkerEntity *NewMarker(CVQ1NavigationMarkerProperties **ppnmp = nullptr,
                                        const QuatVect &qv = QuatVect::Identity()) {
    CVQ1NavigationMarkerProperties *pnmp = nm_mpl.New<CVQ1NavigationMarkerProperties>(qv);
    if (ppnmp != nullptr) *ppnmp = pnmp;
    return mtsMake<CVQ1NavigationMarkerEntity>(pnmp);
  }
};

}  // namespace

TEST_F(NavigationMarker, TheClassesShowTheirNamesAndTheirMembersTexts) {
  mtsExpectNames("CVQ1NavigationMarkerProperties", "VQ1 Navigation marker", "",
                 {{"ep_fMarkerRange", "Marker Range"}, {"ep_ahepTargets", "Targets"}});
  mtsExpectNames("CVQ1NavigationMarkerEntity", "VQ1 Navigation marker", "",
                 {{"en_pre", ""}, {"en_fMarkerRange", ""}, {"en_ahenTargets", ""}});
  EXPECT_EQ(nm_mpl.New<CVQ1NavigationMarkerProperties>()->ep_fMarkerRange, 1.0f);
}

TEST_F(NavigationMarker, AMarkerStandsAsAPinkBoxAtItsPlacementThatGoesWithIt) {
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), Vector3f(3, 1, -2));
  CVQ1NavigationMarkerEntity *pen = NewMarker(nullptr, qv);
  CEditorPrimitiveRenderable *pepr = pen->en_pre.Get();
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, 1);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  // The bytes are alpha, red, green and blue: full red with green and blue at BF gives pink.
  EXPECT_EQ(pepr->re_colColor, 0xFFFFBFBFUL);
  EXPECT_EQ(pepr->as_penOwner, pen);
  EXPECT_EQ(pen->GetPlacement().v, qv.v);
  Box3f box;
  pen->GetBoundingBox(box);
  // The bounds are relative to the marker. An edge of 0.5 gives -0.25 to 0.25 although the marker
  // stands at x = 3; in world space x0 would be about 2.75.
  EXPECT_EQ(box.x0, -0.25f);
  EXPECT_EQ(box.y1, 0.25f);
  // Moving the marker moves its box.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-7, 0, 4)));
  EXPECT_EQ(pepr->GetAbsolutePlacement().v, Vector3f(-7, 0, 4));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(-7, 0, 4));

  // A handle is taken before the deletion because it reads as null once its object is gone,
  // whereas pepr would be left dangling.
  const Handle<CEditorPrimitiveRenderable> hre = pen->en_pre;
  pen->OnDelete();
  EXPECT_EQ(hre.Get(), nullptr);
  EXPECT_EQ(pen->en_pre.Get(), nullptr);
  // Without its box: the identity, and the entity's bounds; placing it
  // again makes a box.
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
  pen->GetBoundingBox(box);
  // -0.25 here would mean the bounds still came from the deleted box; -1 is the entity's own
  // fallback.
  EXPECT_EQ(box.x0, -1.0f);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  ASSERT_NE(pen->en_pre.Get(), nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
}

TEST_F(NavigationMarker, ACopyStandsWhereTheMarkerStands) {
  // A world's file and the simulation's copy of a world carry markers placed
  // without properties: the box goes with the marker, or it stands nowhere.
  const QuatVect qv(Quaternion::Identity(), Vector3f(-30, 1, -24));
  CVQ1NavigationMarkerEntity *pen = NewMarker(nullptr, qv);
  // The copy is made from the type's metadata, without OnCreate being called here and without any
  // properties, so its box can only come from the duplication.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CVQ1NavigationMarkerEntity>(), pen);
  ASSERT_TRUE(mp.IsValid());
  CVQ1NavigationMarkerEntity *penCopy = static_cast<CVQ1NavigationMarkerEntity *>(mp.mp_pvObject);
  ASSERT_NE(penCopy->en_pre.Get(), nullptr);
  // The copy needs a box of its own. With a shared one, moving either marker would move the other,
  // and deleting one would strip both.
  EXPECT_NE(penCopy->en_pre.Get(), pen->en_pre.Get());
  EXPECT_EQ(penCopy->GetPlacement().v, qv.v);
  // The test made this copy, so it also deletes it, using the type and address the duplication
  // returned.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(NavigationMarker, TheTargetsFollowThePropertiesSlotBySlotAndTheRangeStaysOne) {
  CVQ1NavigationMarkerProperties *pnmpA, *pnmpB, *pnmpC;
  CVQ1NavigationMarkerEntity *penA = NewMarker(&pnmpA);
  CVQ1NavigationMarkerEntity *penB = NewMarker(&pnmpB);
  CVQ1NavigationMarkerEntity *penC = NewMarker(&pnmpC);
  // A value other than the default of 1, so that copying it by mistake would show in the range
  // check below.
  pnmpA->ep_fMarkerRange = 7.5f;
  pnmpA->ep_ahepTargets[0] = pnmpB;
  pnmpA->ep_ahepTargets[3] = pnmpC;
  // Edits to the record reach the entity only through this call. The record names other records,
  // and the update turns each into the entity made from it, keeping the slot number.
  penA->OnUpdateProperties(pnmpA);
  EXPECT_EQ(penA->en_ahenTargets[0].Get(), penB);
  EXPECT_EQ(penA->en_ahenTargets[3].Get(), penC);
  INDEX ctEmpty = 0;
  // Each comparison adds 1 for an empty link. Six slots with 0 and 3 filled leave 4.
  for (const Handle<CVQ1NavigationMarkerEntity> &hen : penA->en_ahenTargets) ctEmpty += hen.Get() == nullptr;
  EXPECT_EQ(ctEmpty, 4);
  EXPECT_EQ(penA->en_fMarkerRange, 1.0f);

  // A target of properties without an entity, or of another class, is none;
  // a slot emptied in the properties empties the link.
  CPathMarkerProperties *ppmp = nm_mpl.New<CPathMarkerProperties>();
  mtsMake<CPathMarkerEntity>(ppmp);
  CVQ1NavigationMarkerProperties *pnmpLoose = nm_mpl.New<CVQ1NavigationMarkerProperties>();
  pnmpA->ep_ahepTargets[0] = nullptr;
  pnmpA->ep_ahepTargets[1] = pnmpLoose;
  // Builds a navigation marker handle from the raw value of a path marker's handle. The static
  // type then says nothing about the object behind it, so the update has to check the class
  // itself.
  pnmpA->ep_ahepTargets[2] = Handle<CVQ1NavigationMarkerProperties>::FromValue(ppmp->GetHandle().GetValue());
  penA->OnUpdateProperties(pnmpA);
  // Slot 0 held B until now, so its null proves that a link is cleared and not merely left unset.
  // Slots 4 and 5 were never filled.
  for (INDEX i : {0, 1, 2, 4, 5}) EXPECT_EQ(penA->en_ahenTargets[i].Get(), nullptr) << i;
  EXPECT_EQ(penA->en_ahenTargets[3].Get(), penC);
  // Without its properties a marker has no links at all.
  penA->OnUpdateProperties(nullptr);
  for (const Handle<CVQ1NavigationMarkerEntity> &hen : penA->en_ahenTargets) EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(NavigationMarker, ARangeReadAsNoNumberCountsAsZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  // 2.5 is the control: it must pass through unchanged and without a warning, which a check that
  // zeroed everything would fail.
  for (const FLOAT f : {fNaN, fInf, -fInf, 2.5f}) {
    SCOPED_TRACE(f);
    const FLOAT fExpected = std::isfinite(f) ? f : 0.0f;
    // Made anew in each pass, so the count at the end covers one value only.
    CLogLines ll(LL_WARNING);
    CVQ1NavigationMarkerProperties *pnmp = nm_mpl.New<CVQ1NavigationMarkerProperties>();
    pnmp->ep_fMarkerRange = f;
    pnmp->mdPostRead();
    EXPECT_EQ(pnmp->ep_fMarkerRange, fExpected);
    CVQ1NavigationMarkerEntity *pen = NewMarker();
    // Written straight into the entity, because the entity does not take its range from the
    // properties; this is the only way for the bad value to reach its own check.
    pen->en_fMarkerRange = f;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_fMarkerRange, fExpected);
    // One warning for the properties and one for the entity make 2 for each value that is not
    // finite.
    EXPECT_EQ(ll.Lines().size(), std::isfinite(f) ? 0u : 2u);
  }
}
