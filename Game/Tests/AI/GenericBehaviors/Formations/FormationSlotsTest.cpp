// Where the shape formations put their slots: a single slot, the ends of a
// line, the order switches, the facing, counts that place nothing, and
// numbers a file gives as no finite value.

#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Checks where the line, V, rectangle and pie slice formations put their slots, and what their
// reflection data and files hold. Slot asks a formation for one position, with a fixed seed and no
// reference entity unless a test needs more. ReadBack sends a formation through a metadata file,
// so that a test can see which members survive reading. The fixture fills the random vector table
// that the seeded choices need and restores the global random state, which the full random test
// reseeds.
class FormationSlots : public GameTypesFixture {
protected:
  BOOL fs_bFilledTable = FALSE;
  SRandomState fs_rsSaved{};
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    fs_rsSaved = mth_rsRandom;
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      fs_bFilledTable = TRUE;
    }
  }
  void TearDown(void) override {
    if (fs_bFilledTable) mthClearRandomVectorTable();
    mth_rsRandom = fs_rsSaved;
  }
  // The base is the identity by default, so the result reads directly as the offset within the
  // formation: -z is ahead and x goes to the right.
  static Vector3f Slot(CFormation &f, INDEX i, INDEX ct, FLOAT fSeed = 0.25f,
                       const QuatVect &qvBase = QuatVect::Identity()) {
    return f.GetSlotPlacement(Handle<CEntity>(), fSeed, qvBase, i, ct).v;
  }
  // The formation written to a file and read back.
  template<class T> static std::unique_ptr<T, void (*)(T *)> ReadBack(T &f) {
    // Returns a new object that the caller owns, while the given formation stays untouched. The
    // pointer carries its own deleter because an object read from a file has to go through
    // obDeleteObject, not plain delete. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, f.mdGetDataType(), &f);
    EXPECT_FALSE(ec.HasException());
    // Writing leaves the position at the end of the stream, so it goes back to the start before
    // reading.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException());
    EXPECT_EQ(mp.mp_pdtDataType, f.mdGetDataType());
    return std::unique_ptr<T, void (*)(T *)>(static_cast<T *>(static_cast<CObject *>(mp.mp_pvObject)),
                                             [](T *p) { obDeleteObject(p); });
  }
};

void FsExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

}  // namespace

// Type and member names are part of what files and the editor rely on, so a renamed, added or
// reordered member fails here. Each kind lists only its own members, not those of CFormation. The
// handles to shown renderables have an empty title.
TEST_F(FormationSlots, TheKindsShowTheirNamesMembersAndDefaults) {
  const struct {
    const char *strClass, *strTitle;
    std::vector<std::pair<const char *, const char *>> aMembers;
  } aKinds[] = {
    {"CFormation",
     "Formation",
     {{"f_bInvertOrder", "Invert order"},
      {"f_bRandomOrder", "Randomize order"},
      {"f_bInvertFacing", "Invert facing"},
      {"f_bViewFormation", "View formation"},
      {"f_bFullRandom", "Full random"}}},
    {"CLineFormation", "Line formation", {{"lf_fLineLength", "Line length"}, {"lf_hreLine", ""}}},
    {"CVFormation",
     "V formation",
     {{"vf_fSideLength", "Side length"}, {"vf_fAngle", "Angle"}, {"vf_hreLeftSide", ""}, {"vf_hreRightSide", ""}}},
    {"CRectFormation",
     "Rect formation",
     {{"rf_fMinW", "Min width"},
      {"rf_fMaxW", "Max width"},
      {"rf_fMinH", "Min length"},
      {"rf_fMaxH", "Max length"},
      {"rf_hreFront", ""},
      {"rf_hreBack", ""},
      {"rf_hreLeft", ""},
      {"rf_hreRight", ""}}},
    {"CPieSliceFormation",
     "Pie slice formation",
     {{"psf_fMinR", "Min radius"}, {"psf_fMaxR", "Max radius"}, {"psf_fAngle", "Angle"}, {"psf_hrePieSlice", ""}}},
    {"CMarkersFormation", "Weighted markers formations", {{"mf_wfm", "Formation markers"}}},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(k.strClass));
    ASSERT_NE(pdts, nullptr);
    EXPECT_EQ(pdts->dtst_idDisplayName, IDENT(k.strTitle));
    // The counts must match before the loop, which would otherwise read past the end of the
    // shorter list.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)k.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(k.aMembers[i].first));
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(k.aMembers[i].second));
    }
  }
  EXPECT_TRUE(mdFindDataTypeByName("CFormation")->dt_ulFlags & DTF_ABSTRACT);
  CLineFormation lf;
  CVFormation vf;
  CRectFormation rf;
  CPieSliceFormation psf;
  EXPECT_FALSE(lf.f_bInvertOrder || lf.f_bRandomOrder || lf.f_bInvertFacing || lf.f_bFullRandom);
  EXPECT_TRUE(lf.f_bViewFormation);
  EXPECT_EQ(lf.lf_fLineLength, 20.0f);
  EXPECT_EQ(std::make_pair(vf.vf_fSideLength, vf.vf_fAngle), std::make_pair(10.0f, 120.0f));
  EXPECT_EQ(std::vector<FLOAT>({rf.rf_fMinW, rf.rf_fMaxW, rf.rf_fMinH, rf.rf_fMaxH}),
            std::vector<FLOAT>({10.0f, 15.0f, 10.0f, 15.0f}));
  EXPECT_EQ(std::vector<FLOAT>({psf.psf_fMinR, psf.psf_fMaxR, psf.psf_fAngle}), std::vector<FLOAT>({10.0f, 12.0f, 120.0f}));
}

TEST_F(FormationSlots, ASingleSlotSitsInTheMiddleAndOnARectangleAtTheMiddleOfTheRearEdge) {
  CLineFormation lf;
  CVFormation vf;
  CPieSliceFormation psf;
  CRectFormation rf;
  FsExpectNear(Slot(lf, 0, 1), Vector3f(0, 0, 0));
  FsExpectNear(Slot(vf, 0, 1), Vector3f(0, 0, 0));
  // In the middle of the angle, somewhere between the radii.
  const Vector3f vPie = Slot(psf, 0, 1);
  // The angle is fixed for a single slot, but the radius is drawn between 10 and 12, so z can only
  // be checked as a range.
  EXPECT_NEAR(vPie.x, 0.0f, 1e-4f);
  EXPECT_LE(vPie.z, -10.0f);
  EXPECT_GE(vPie.z, -12.0f);
  const Vector3f vRect = Slot(rf, 0, 1);
  EXPECT_NEAR(vRect.x, 0.0f, 1e-4f);
  // The slot lies between the inner and the outer rear edge, at half of the lengths 10 and 15: 5
  // to 7.5.
  EXPECT_GE(vRect.z, 5.0f);
  EXPECT_LE(vRect.z, 7.5f);
  // The single slot of a line in a placed base.
  const QuatVect qvBase(mthAnglesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(5, 1, 5));
  const QuatVect qv = lf.GetSlotPlacement(Handle<CEntity>(), 0.0f, qvBase, 0, 1);
  FsExpectNear(qv.v, qvBase.v);
  // A quaternion and its negative are the same turn, so the absolute value of the dot product is
  // compared with 1 and not the components.
  EXPECT_NEAR(std::fabs(Dot(Vector4f(qv.q.x, qv.q.y, qv.q.z, qv.q.w), Vector4f(qvBase.q.x, qvBase.q.y, qvBase.q.z, qvBase.q.w))),
              1.0f, 1e-5f);
}

TEST_F(FormationSlots, ThreeSlotsOnADefaultLineOrVAndTheInvertedOrder) {
  CLineFormation lf;
  // Three slots leave two gaps on a line of 20, so they stand 10 apart, from -10 to 10.
  FsExpectNear(Slot(lf, 0, 3), Vector3f(-10, 0, 0));
  FsExpectNear(Slot(lf, 1, 3), Vector3f(0, 0, 0));
  FsExpectNear(Slot(lf, 2, 3), Vector3f(10, 0, 0));
  // An index past the count or below 0 wraps.
  FsExpectNear(Slot(lf, 3, 3), Vector3f(-10, 0, 0));
  // Index -1 is the last slot, the same as index 2.
  FsExpectNear(Slot(lf, -1, 3), Vector3f(10, 0, 0));
  lf.f_bInvertOrder = TRUE;
  FsExpectNear(Slot(lf, 0, 3), Vector3f(10, 0, 0));
  FsExpectNear(Slot(lf, 2, 3), Vector3f(-10, 0, 0));
  // The V's ends lie on its arms, 60 degrees off -z; the apex in the middle.
  CVFormation vf;
  const FLOAT fSin = std::sin(MTH_PI / 3.0f) * 10.0f, fCos = std::cos(MTH_PI / 3.0f) * 10.0f;
  FsExpectNear(Slot(vf, 0, 3), Vector3f(-fSin, 0, -fCos));
  FsExpectNear(Slot(vf, 1, 3), Vector3f(0, 0, 0));
  FsExpectNear(Slot(vf, 2, 3), Vector3f(fSin, 0, -fCos));
  // Of five slots the middle one is the apex and the first is the left end, so index 1 lies
  // halfway along the left arm.
  FsExpectNear(Slot(vf, 1, 5), Vector3f(-fSin, 0, -fCos) * 0.5f);
  // Composed with a base: turned by its rotation, moved by its position.
  const QuatVect qvBase(mthAnglesToQuaternion(Vector3f(MTH_PI / 2.0f, 0.0f, 0.0f)), Vector3f(1, 2, 3));
  // The order was inverted above; it is put back so that index 0 is the left end again.
  lf.f_bInvertOrder = FALSE;
  FsExpectNear(Slot(lf, 0, 3, 0.25f, qvBase), qvBase.v + qvBase.q.Rotate(Vector3f(-10, 0, 0)));
}

TEST_F(FormationSlots, TheRectangleGoesRoundFromTheRearLeftwardsBetweenItsInnerAndOuterEdges) {
  const struct {
    FLOAT fT;
    Vector3f vPoint;
  } aCases[] = {{0.0f, Vector3f(0, 0, 2)},    {0.125f, Vector3f(-3, 0, 2)}, {0.25f, Vector3f(-3, 0, 0)},
                {0.5f, Vector3f(0, 0, -2)},   {0.75f, Vector3f(3, 0, 0)},   {0.9375f, Vector3f(1.5f, 0, 2)}};
  // Each quarter of the parameter covers one edge length, from edge middle to edge middle,
  // whatever the sides measure. On 6 x 4, a step of 0.125 covers 3 along the rear but only 2 along
  // the left side. At 0.9375 the point is halfway from the right rear corner back to the rear
  // middle, at x = 1.5.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fT);
    FsExpectNear(CRectFormation::PerimeterPoint(c.fT, 6.0f, 4.0f), c.vPoint);
  }
  // Four slots: the middles of the rear, left, front and right edges.
  CRectFormation rf;
  const Vector3f avDir[] = {Vector3f(0, 0, 1), Vector3f(-1, 0, 0), Vector3f(0, 0, -1), Vector3f(1, 0, 0)};
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const Vector3f v = Slot(rf, i, 4, 0.6f);
    // Taking away the part along the expected direction leaves the sideways offset, which must be
    // zero. How far out the slot lies depends on the seed, so only its range is checked.
    EXPECT_NEAR(Length(v - avDir[i] * Dot(v, avDir[i])), 0.0f, 1e-4f);
    EXPECT_GE(Dot(v, avDir[i]), 5.0f - 1e-4f);
    EXPECT_LE(Dot(v, avDir[i]), 7.5f + 1e-4f);
  }
}

TEST_F(FormationSlots, TheRandomOrderIsAPermutationThatTheSeedFixes) {
  CLineFormation lf;
  lf.f_bRandomOrder = TRUE;
  // Collects the x of all nine slots in index order; on a line, x alone tells which place an index
  // got.
  const auto Order = [&](FLOAT fSeed) {
    std::vector<FLOAT> afX;
    for (INDEX i = 0; i < 9; i++) afX.push_back(Slot(lf, i, 9, fSeed).x);
    return afX;
  };
  const std::vector<FLOAT> afFirst = Order(0.3f);
  EXPECT_EQ(Order(0.3f), afFirst);
  EXPECT_NE(Order(0.8f), afFirst);
  std::vector<FLOAT> afSorted = afFirst;
  std::sort(afSorted.begin(), afSorted.end());
  // Nine slots on a line of 20 stand 20 / 8 = 2.5 apart. After sorting, each place must appear
  // exactly once, so no two indices share one.
  for (INDEX i = 0; i < 9; i++) EXPECT_NEAR(afSorted[i], -10.0f + 2.5f * i, 1e-4f);
  // The pie's radii come from the seed too, the same every time.
  CPieSliceFormation psf;
  EXPECT_EQ(Slot(psf, 2, 5, 0.42f), Slot(psf, 2, 5, 0.42f));
  // Full random draws from the global generator instead.
  lf.f_bFullRandom = TRUE;
  // The generator is set to the same state before both calls, as the position now depends on it
  // and not on the seed argument.
  mthSetRandomSeed(77, 88);
  const FLOAT fFirst = Slot(lf, 0, 9).x;
  mthSetRandomSeed(77, 88);
  EXPECT_EQ(Slot(lf, 0, 9).x, fFirst);
  EXPECT_GE(fFirst, -10.0f);
  EXPECT_LE(fFirst, 10.0f);
}

TEST_F(FormationSlots, AnInvertedFacingTurnsEverySlotToFaceBackwards) {
  CLineFormation lf;
  CVFormation vf;
  CRectFormation rf;
  CPieSliceFormation psf;
  for (CFormation *pf : std::initializer_list<CFormation *>{&lf, &vf, &rf, &psf}) {
    SCOPED_TRACE(pf->mdGetDataType()->GetNameText());
    // The base is the identity, so a slot that faces ahead looks along -z.
    const QuatVect qvAhead = pf->GetSlotPlacement(Handle<CEntity>(), 0.5f, QuatVect::Identity(), 1, 4);
    FsExpectNear(qvAhead.q.Rotate(Vector3f(0, 0, -1)), Vector3f(0, 0, -1));
    pf->f_bInvertFacing = TRUE;
    const QuatVect qvBack = pf->GetSlotPlacement(Handle<CEntity>(), 0.5f, QuatVect::Identity(), 1, 4);
    FsExpectNear(qvBack.q.Rotate(Vector3f(0, 0, -1)), Vector3f(0, 0, 1));
    // Only the facing may turn; the slot itself stays where it was.
    FsExpectNear(qvBack.v, qvAhead.v);
  }
}

TEST_F(FormationSlots, CountsThatPlaceNothingAndResultsThatAreNotFiniteGiveTheBasePlacement) {
  const QuatVect qvBase(mthAnglesToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), Vector3f(7, 0, -7));
  CLineFormation lf;
  lf.f_bRandomOrder = TRUE;
  for (const INDEX ct : {0, -1, -1000, FORMATION_MAX_SLOTS + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(ct);
    const QuatVect qv = lf.GetSlotPlacement(Handle<CEntity>(), 0.5f, qvBase, 0, ct);
    // The comparison is exact because the base must come back unchanged, not recomputed.
    EXPECT_EQ(qv.v, qvBase.v);
    EXPECT_EQ(qv.q, qvBase.q);
  }
  // The largest count still places its slots.
  const Vector3f vLast = Slot(lf, FORMATION_MAX_SLOTS - 1, FORMATION_MAX_SLOTS, 0.5f, qvBase);
  EXPECT_FALSE(vLast == qvBase.v);
  // The distance from the base equals its projection on the line's turned x axis, so the slot has
  // no offset to the side and lies on the line.
  EXPECT_NEAR(Length(vLast - qvBase.v), std::fabs(Dot(vLast - qvBase.v, qvBase.q.Rotate(Vector3f(1, 0, 0)))), 1e-3f);
  // Lengths set in code to no finite value; seeds that are not numbers.
  lf.lf_fLineLength = std::numeric_limits<FLOAT>::infinity();
  lf.f_bRandomOrder = FALSE;
  EXPECT_EQ(lf.GetSlotPlacement(Handle<CEntity>(), 0.5f, qvBase, 0, 3).v, qvBase.v);
  CRectFormation rf;
  // Both widths are finite, but their difference of 6e38 is beyond the float range. Together with
  // a seed that is not a number, the slot or the base placement may come out, as long as it is
  // finite.
  rf.rf_fMaxW = 3e38f;
  rf.rf_fMinW = -3e38f;
  const QuatVect qvRect = rf.GetSlotPlacement(Handle<CEntity>(), std::numeric_limits<FLOAT>::quiet_NaN(), qvBase, 1, 8);
  EXPECT_TRUE(std::isfinite(qvRect.v.x) && std::isfinite(qvRect.v.z));
}

TEST_F(FormationSlots, NumbersAFileGivesAsNoFiniteValueTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  CLineFormation lf;
  lf.lf_fLineLength = fNaN;
  // The value is replaced on the way through the file: the formation in memory still holds NaN,
  // and the one read back has the default length.
  EXPECT_EQ(ReadBack(lf)->lf_fLineLength, 20.0f);
  CVFormation vf;
  vf.vf_fSideLength = fInf;
  vf.vf_fAngle = -fInf;
  auto pvf = ReadBack(vf);
  EXPECT_EQ(std::make_pair(pvf->vf_fSideLength, pvf->vf_fAngle), std::make_pair(10.0f, 120.0f));
  CRectFormation rf;
  rf.rf_fMinW = fNaN;
  rf.rf_fMaxW = fInf;
  // The only finite number among the four. It must come back as 3 beside the defaults, which shows
  // that members are replaced one by one and not the formation as a whole.
  rf.rf_fMinH = 3.0f;
  rf.rf_fMaxH = fNaN;
  auto prf = ReadBack(rf);
  EXPECT_EQ(std::vector<FLOAT>({prf->rf_fMinW, prf->rf_fMaxW, prf->rf_fMinH, prf->rf_fMaxH}),
            std::vector<FLOAT>({10.0f, 15.0f, 3.0f, 15.0f}));
  CPieSliceFormation psf;
  psf.psf_fMinR = fNaN;
  // Again a finite value between two that are not: it stays 30, while the inner radius and the
  // angle return to 10 and 120.
  psf.psf_fMaxR = 30.0f;
  psf.psf_fAngle = fInf;
  auto ppsf = ReadBack(psf);
  EXPECT_EQ(std::vector<FLOAT>({ppsf->psf_fMinR, ppsf->psf_fMaxR, ppsf->psf_fAngle}),
            std::vector<FLOAT>({10.0f, 30.0f, 120.0f}));
}
