// The hiding-spot marker and the proximity marker: the spot and the shape a
// marker makes, its registration, a move that takes only the shape along,
// its deletion with the reserving puppet releasing the spot first, and the
// editor's boxes.
#include "Game/Tests/AI/Navigation/HidingSpots/HidingSpotTestSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotMarkerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

namespace {

// Notes whether its spot is still listed when it releases it.
class CHsmPuppet : public CPuppetEntity {
public:
  // Starts as FALSE, so a release that never comes fails the check just as one that comes too late
  // does.
  BOOL hp_bListedAtRelease = FALSE;
  INDEX hp_ctReleases = 0;
  // The lookup has to run before the base class's release: it searches for
  // en_phsReservedHidingSpot, which is expected to be null once the release is over. Without a
  // world info the spot counts as not listed.
  void ReleaseHidingSpot(void) override {
    hp_ctReleases++;
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    hp_bListedAtRelease = pwie != nullptr && pwie->en_chsHidingSpots.Contains(en_phsReservedHidingSpot);
    CPuppetEntity::ReleaseHidingSpot();
  }
};

// Builds markers the way the tests need them: properties first, then the entity created and
// updated from them. The tests own both objects and free the marker before its properties. The
// lists they check are those of hsf_wi.
class HidingSpotMarkers : public HidingSpotFixture {
protected:
  // Allocates with T's own type descriptor; the caller frees the object with obDeleteObject.
  template<class T> static T *New(void) { return new (mdTypeOf<T>()) T; }
  static CHidingSpotMarkerProperties *NewProperties(const CHidingSpotParams &hsp, const QuatVect &qv) {
    CHidingSpotMarkerProperties *pep = New<CHidingSpotMarkerProperties>();
    pep->ep_hspHidingSpotParams = hsp;
    pep->ep_qvPlacement = qv;
    pep->ep_strName = "Cover";
    return pep;
  }
  // A marker initialised and updated from the properties.
  static CHidingSpotMarkerEntity *NewMarker(CHidingSpotMarkerProperties *pep) {
    // Both calls are needed. After OnCreate the spot is not yet in the world info's list;
    // OnUpdateProperties takes over the name and registers the spot.
    CHidingSpotMarkerEntity *pen = New<CHidingSpotMarkerEntity>();
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    return pen;
  }
  // The arrow is the first child of the shape's renderable, and null for a kind without one. The
  // cast is unchecked, so it relies on that child being an editor primitive.
  static CEditorPrimitiveRenderable *Arrow(const CHidingSpotMarkerEntity *pen) {
    return static_cast<CEditorPrimitiveRenderable *>(pen->en_pre->as_pasFirstChild);
  }
};

// Both turned and moved off the origin, so a placement that loses its rotation or its position
// does not compare equal.
const QuatVect _qvPlaced(mthAnglesToQuaternion(Vector3f(0.7f, 0.0f, 0.0f)), Vector3f(3, 4, 5));

}  // namespace

TEST_F(HidingSpotMarkers, AMarkerMakesItsSpotAndShowsItsShapeWithTheArrowOfItsKind) {
  struct {
    HidingSpotType hst;
    INDEX iKind;
    // Every row asks for 2, 3, 4. The wall's depth becomes 0.5 and the ledge's height 0.5, while
    // the column's cylinder takes the width 2 for its depth too and ignores the length 4.
    Vector3f vShape;
    COLOR col;
    BOOL bArrow;
    // The middle of the face the arrow stands on, half the fixed size from the centre: a wall 0.5
    // deep gives z = -0.25, a ledge 0.5 high gives y = 0.25.
    Vector3f vArrowOffset;
    Vector3f vArrowDir;
  } const atc[] = {
    {HST_WALL, PRT_BOX, Vector3f(2, 3, 0.5f), EPR_DEFAULT_COLOR, TRUE, Vector3f(0, 0, -0.25f), Vector3f(0, 0, -1)},
    {HST_COLUMN, PRT_CYLINDER, Vector3f(2, 3, 2), 0xFFFF7FFFUL, FALSE, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    {HST_LEDGE, PRT_BOX, Vector3f(2, 0.5f, 4), EPR_DEFAULT_COLOR, TRUE, Vector3f(0, 0.25f, 0), Vector3f(0, 1, 0)},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.hst);
    CHidingSpotMarkerProperties *pep = NewProperties(CHidingSpotParams{tc.hst, 2, 3, 4}, _qvPlaced);
    CHidingSpotMarkerEntity *pen = NewMarker(pep);
    const CHidingSpot *phs = pen->en_phsHidingSpot;
    ASSERT_NE(phs, nullptr);
    EXPECT_EQ(phs->hs_hstHidingSpotType, tc.hst);
    EXPECT_EQ(phs->hs_qvAbsPlacement, _qvPlaced);
    ASSERT_NE(pen->en_pre, nullptr);
    EXPECT_EQ(pen->en_pre->re_pdPrimitive.pd_prtType, tc.iKind);
    EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), tc.vShape);
    EXPECT_EQ(pen->en_pre->re_colColor, tc.col);
    EXPECT_EQ(pen->en_pre->as_penOwner, pen);
    EXPECT_EQ(pen->GetPlacement(), _qvPlaced);
    Box3f box;
    pen->GetBoundingBox(box);
    EXPECT_EQ(box, pen->en_pre->GetBoundingBox());
    // The editor's box of the properties is the spot's shape.
    EXPECT_EQ(pep->GetEditorBox(), Box3f(-tc.vShape * 0.5f, tc.vShape * 0.5f));

    CEditorPrimitiveRenderable *pepArrow = Arrow(pen);
    // Compares presence with the row first, so a column passes without an arrow and the checks
    // below never follow a null pointer.
    EXPECT_EQ(pepArrow != nullptr, tc.bArrow);
    if (pepArrow != nullptr) {
      EXPECT_EQ(pepArrow->re_pdPrimitive.pd_prtType, PRT_CONE);
      EXPECT_EQ(pepArrow->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.25f, 0.5f));
      EXPECT_EQ(pepArrow->as_penOwner, pen);
      EXPECT_EQ(pepArrow->as_pasNextSibling, nullptr);
      // Relative to the shape, so _qvPlaced plays no part in the expected offset. The comparison
      // allows for rounding.
      ExpectNear(pepArrow->GetRelativePlacement().v, tc.vArrowOffset);
      // The arrow's tip, its +y, points the way given.
      ExpectNear(pepArrow->GetRelativePlacement().q.Rotate(Vector3f(0, 1, 0)), tc.vArrowDir);
    }
    pen->OnDelete();
    obDeleteObject(pen);
    obDeleteObject(pep);
  }
  // Each of the three markers had listed its spot, so an empty list shows that every deletion took
  // its own spot out.
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
}

TEST_F(HidingSpotMarkers, UpdatedPropertiesNameTheMarkerAndListItsSpotOnce) {
  CHidingSpotMarkerProperties *pep = NewProperties(CHidingSpotParams{}, _qvPlaced);
  CHidingSpotMarkerEntity *pen = New<CHidingSpotMarkerEntity>();
  pen->OnCreate(pep);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  // The name changes after OnCreate, so only an update that reads the properties again can pass
  // the check. The second update must not list the spot twice.
  pep->ep_strName = "Behind the crate";
  pen->OnUpdateProperties(pep);
  pen->OnUpdateProperties(pep);
  EXPECT_EQ(pen->en_strName, CString("Behind the crate"));
  ASSERT_EQ(hsf_wi.en_chsHidingSpots.Count(), 1);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots[0], pen->en_phsHidingSpot);
  // Freed without its deletion, the marker still takes its spot out.
  obDeleteObject(pen);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  obDeleteObject(pep);
}

TEST_F(HidingSpotMarkers, MovingAMarkerMovesItsShapeAndLeavesItsSpotWhereItWasMade) {
  CHidingSpotMarkerProperties *pep = NewProperties(CHidingSpotParams{HST_WALL, 2, 3, 4}, _qvPlaced);
  CHidingSpotMarkerEntity *pen = NewMarker(pep);
  const QuatVect qvMoved(mthAnglesToQuaternion(Vector3f(-1.0f, 0.0f, 0.0f)), Vector3f(-6, 1, 2));
  pen->SetPlacement(qvMoved);
  EXPECT_EQ(pen->GetPlacement(), qvMoved);
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement(), qvMoved);
  // The arrow hangs on the shape and has to follow it: its local offset, half the wall's depth of
  // 0.5 towards -z, goes through the new placement.
  ExpectNear(Arrow(pen)->GetAbsolutePlacement().v, qvMoved.TransformPoint(Vector3f(0, 0, -0.25f)));
  // The spot keeps the placement it was made with, so code that reads hs_qvAbsPlacement after a
  // move does not see where the marker is now.
  EXPECT_EQ(pen->en_phsHidingSpot->hs_qvAbsPlacement, _qvPlaced);
  pen->OnDelete();
  obDeleteObject(pen);
  obDeleteObject(pep);
}

TEST_F(HidingSpotMarkers, DeletingTheMarkerOfAReservedSpotHasThePuppetReleaseItBeforeTheSpotLeavesTheList) {
  CHidingSpotMarkerProperties *pep = NewProperties(CHidingSpotParams{HST_COLUMN, 2, 3, 4}, _qvPlaced);
  CHidingSpotMarkerEntity *pen = NewMarker(pep);
  CHsmPuppet *penPuppet = memNewTypedObject<CHsmPuppet>(mdTypeOf<CPuppetEntity>());
  CHidingSpot *phs = pen->en_phsHidingSpot;
  // A reservation is held from both sides, and both are set by hand here: the spot's handle leads
  // the deletion to the puppet, and the puppet's pointer tells it which spot to release.
  penPuppet->en_phsReservedHidingSpot = phs;
  phs->hs_penReservingPuppet = penPuppet;

  pen->OnDelete();
  EXPECT_EQ(penPuppet->hp_ctReleases, 1);
  // This proves the order: the puppet looked the spot up during its release and still found it,
  // although the list is empty once OnDelete returns.
  EXPECT_TRUE(penPuppet->hp_bListedAtRelease);
  EXPECT_EQ(penPuppet->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  // OnDelete leaves both pointers null, so the obDeleteObject that follows finds neither a spot
  // nor a shape still attached.
  EXPECT_EQ(pen->en_phsHidingSpot, nullptr);
  EXPECT_EQ(pen->en_pre, nullptr);
  obDeleteObject(pen);
  obDeleteObject(penPuppet);
  obDeleteObject(pep);
}

TEST_F(HidingSpotMarkers, MarkerPropertiesReadFromAFileKeepTheirParametersAndAnUnknownTypeIsAWall) {
  CDataType_Struct *pdt = static_cast<CDataType_Struct *>(mdTypeOf<CHidingSpotMarkerProperties>());
  EXPECT_EQ(pdt->dtst_idDisplayName, IDENT("Hiding spot marker"));
  // Opened before the loop so that it collects the warnings of both rows. The single line expected
  // at the end also shows that reading the ledge warns of nothing.
  CLogLines ll(LL_WARNING);
  struct {
    HidingSpotType hstWritten;
    HidingSpotType hstRead;
  } const atc[] = {{HST_LEDGE, HST_LEDGE}, {(HidingSpotType)3, HST_WALL}};
  for (const auto &tc : atc) {
    CHidingSpotMarkerProperties *pep = NewProperties(CHidingSpotParams{tc.hstWritten, 2, 3, 4}, _qvPlaced);
    // The properties are written and read back as a second object, which has to be deleted
    // separately. The value 3 gets through the writing; it becomes a wall on reading.
    CHidingSpotMarkerProperties *pepRead =
      mftReadObject<CHidingSpotMarkerProperties>(mftWrite(mdTypeOf<CHidingSpotMarkerProperties>(), pep));
    ASSERT_NE(pepRead, nullptr);
    EXPECT_EQ(pepRead->ep_hspHidingSpotParams.hsp_hstHidingSpotType, tc.hstRead);
    EXPECT_EQ(pepRead->ep_hspHidingSpotParams.hsp_fWidth, 2.0f);
    // The length stays 4 even where the type falls back to a wall: the properties keep the sizes
    // as given, and the wall's fixed 0.5 appears only in the spot and the shape made from them.
    EXPECT_EQ(pepRead->ep_hspHidingSpotParams.hsp_fLength, 4.0f);
    obDeleteObject(pepRead);
    obDeleteObject(pep);
  }
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Hiding spot type 3 is unknown; the spot is taken as a wall.\n"});
}

TEST_F(HidingSpotMarkers, AProximityMarkerShowsAFlatCylinderAndIsListedOnceItsPropertiesAreApplied) {
  CHidingSpotProximityMarkerProperties *pep = New<CHidingSpotProximityMarkerProperties>();
  pep->ep_qvPlacement = _qvPlaced;
  // Half of the cylinder's 2.5 x 1 x 2.5 to each side of the origin, with no placement applied.
  EXPECT_EQ(pep->GetEditorBox(), Box3f(-1.25f, -0.5f, -1.25f, 1.25f, 0.5f, 1.25f));
  CHidingSpotProximityMarkerEntity *pen = New<CHidingSpotProximityMarkerEntity>();
  pen->OnCreate(pep);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.pd_prtType, PRT_CYLINDER);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), Vector3f(2.5f, 1.0f, 2.5f));
  EXPECT_EQ(pen->en_pre->re_colColor, 0xFF7FFFFFUL);
  EXPECT_EQ(pen->GetPlacement(), _qvPlaced);
  Box3f box;
  pen->GetBoundingBox(box);
  // The marker stands at (3, 4, 5), yet its box equals the one centred on the origin, so
  // GetBoundingBox answers in the marker's own space.
  EXPECT_EQ(box, pep->GetEditorBox());
  // Creation makes the shape but does not list the marker. The first update adds it and the second
  // finds it already there.
  EXPECT_EQ(hsf_wi.en_cenHidingSpotProximityMarkers.Count(), 0);
  pen->OnUpdateProperties(pep);
  pen->OnUpdateProperties(pep);
  EXPECT_EQ(hsf_wi.en_cenHidingSpotProximityMarkers.Count(), 1);

  const QuatVect qvMoved(Quaternion::Identity(), Vector3f(1, 1, 1));
  pen->SetPlacement(qvMoved);
  EXPECT_EQ(pen->GetPlacement(), qvMoved);
  // Deletion both drops the shape and takes the marker out of its list, before the object itself
  // is freed.
  pen->OnDelete();
  EXPECT_EQ(pen->en_pre, nullptr);
  EXPECT_EQ(hsf_wi.en_cenHidingSpotProximityMarkers.Count(), 0);
  obDeleteObject(pen);
  obDeleteObject(pep);
}
