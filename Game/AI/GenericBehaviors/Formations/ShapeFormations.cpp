/*
 * Works out where each slot of the four shape formations stands, and declares their classes to the
 * reflection system. Each GetSlotPlacement follows the same path: it checks the slot count, gets
 * an index from PrepareIndex, turns that into a parameter from 0 to 1, maps the parameter to a
 * local point on the shape at y 0, and hands the point to PlaceSlot together with the base. The
 * sizes come straight from the fields, which mdPostRead has cleared of values that are not finite.
 * The visual handles are declared here too, but marked so that they are neither saved nor copied.
 */
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CLineFormation::mdGetDataType(void) const { return mdTypeOf<CLineFormation>(); }
CDataType *CVFormation::mdGetDataType(void) const { return mdTypeOf<CVFormation>(); }
CDataType *CRectFormation::mdGetDataType(void) const { return mdTypeOf<CRectFormation>(); }
CDataType *CPieSliceFormation::mdGetDataType(void) const { return mdTypeOf<CPieSliceFormation>(); }

// Changes the field in place. Only NaN and the infinities are replaced, as they would spread
// through the arithmetic into every slot placement; zero and negative numbers stay as they were
// read.
static void ShapeFormationKeepFinite(FLOAT &f, FLOAT fDefault) {
  if (!std::isfinite(f)) f = fDefault;
}

void CLineFormation::mdPostRead(void) { ShapeFormationKeepFinite(lf_fLineLength, LINE_FORMATION_DEFAULT_LENGTH); }
// Each field is tested by itself, so a bad angle takes its default without touching a good side
// length.
void CVFormation::mdPostRead(void) {
  ShapeFormationKeepFinite(vf_fSideLength, V_FORMATION_DEFAULT_SIDE);
  ShapeFormationKeepFinite(vf_fAngle, V_FORMATION_DEFAULT_ANGLE);
}
void CRectFormation::mdPostRead(void) {
  ShapeFormationKeepFinite(rf_fMinW, RECT_FORMATION_DEFAULT_MIN);
  ShapeFormationKeepFinite(rf_fMaxW, RECT_FORMATION_DEFAULT_MAX);
  ShapeFormationKeepFinite(rf_fMinH, RECT_FORMATION_DEFAULT_MIN);
  ShapeFormationKeepFinite(rf_fMaxH, RECT_FORMATION_DEFAULT_MAX);
}
void CPieSliceFormation::mdPostRead(void) {
  ShapeFormationKeepFinite(psf_fMinR, PIE_FORMATION_DEFAULT_MIN_RADIUS);
  ShapeFormationKeepFinite(psf_fMaxR, PIE_FORMATION_DEFAULT_MAX_RADIUS);
  ShapeFormationKeepFinite(psf_fAngle, PIE_FORMATION_DEFAULT_ANGLE);
}

QuatVect CLineFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase,
                                          INDEX iSlot, INDEX ctSlots) {
  (void)henReference;
  // A count that is refused puts the slot on the base itself, before anything below works with the
  // count.
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  const INDEX i = PrepareIndex(fSeed, iSlot, ctSlots);
  const FLOAT fT = LineParameter(i, ctSlots);
  // Taking off a half centres the line on the base: with a length of 20 the parameter 0 gives x
  // -10, 0.5 gives 0 and 1 gives 10.
  return PlaceSlot(qvBase, Vector3f((fT - 0.5f) * lf_fLineLength, 0.0f, 0.0f));
}

QuatVect CVFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase,
                                       INDEX iSlot, INDEX ctSlots) {
  (void)henReference;
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  const INDEX i = PrepareIndex(fSeed, iSlot, ctSlots);
  const FLOAT fT = LineParameter(i, ctSlots);
  const FLOAT fHalf = vf_fAngle * 0.5f * (MTH_PI / 180.0f);
  const FLOAT fSin = std::sin(fHalf), fCos = std::cos(fHalf);
  Vector3f vLocal;
  // Each arm takes half of the parameter range, the left one counting down to the apex and the
  // right one up from it. With a side of 10 and 120 degrees, 0.25 lies 5 out on the left at x
  // -4.33, z -2.5, and 0.75 mirrors it on the right. Exactly 0.5 falls into the second branch with
  // a distance of zero, so the arms join at the base.
  if (fT < 0.5f) {
    vLocal = Vector3f(-fSin, 0.0f, -fCos) * ((1.0f - 2.0f * fT) * vf_fSideLength);
  } else {
    vLocal = Vector3f(fSin, 0.0f, -fCos) * ((fT - 0.5f) * 2.0f * vf_fSideLength);
  }
  return PlaceSlot(qvBase, vLocal);
}

// Every edge gets a quarter of the parameter whatever its length, so slots stand wider apart on a
// longer edge. The rear edge is split in two because the walk starts at its middle. For a 10 by 10
// rectangle 0.0625 gives x -2.5 on the rear edge, and 0.25 gives x -5, z 0, the middle of the left
// side. Neighbouring pieces agree at the limits, so the path has no gaps at the corners.
Vector3f CRectFormation::PerimeterPoint(FLOAT fT, FLOAT fW, FLOAT fL) {
  if (fT < 0.125f) return Vector3f(-4.0f * fT * fW, 0.0f, fL / 2.0f);
  if (fT < 0.375f) return Vector3f(-fW / 2.0f, 0.0f, fL / 2.0f - 4.0f * (fT - 0.125f) * fL);
  if (fT < 0.625f) return Vector3f(4.0f * (fT - 0.375f) * fW - fW / 2.0f, 0.0f, -fL / 2.0f);
  if (fT < 0.875f) return Vector3f(fW / 2.0f, 0.0f, 4.0f * (fT - 0.625f) * fL - fL / 2.0f);
  // Runs from the right rear corner back to the start: at 1 the x is fW / 2 - fW / 2 = 0.
  return Vector3f(fW / 2.0f - 4.0f * (fT - 0.875f) * fW, 0.0f, fL / 2.0f);
}

QuatVect CRectFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase,
                                          INDEX iSlot, INDEX ctSlots) {
  (void)henReference;
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  const INDEX i = PrepareIndex(fSeed, iSlot, ctSlots);
  // Round the whole ring: the last slot stops short of the first.
  const FLOAT fT = f_bFullRandom ? mthRndF() : (FLOAT)i / (FLOAT)ctSlots;
  // The same parameter is used on both rectangles, so the two points match corner for corner and
  // the line between them crosses the band. At 0.25 with sizes 10 and 15 they are x -5 and x -7.5,
  // and an fAcross of 0.5 puts the slot at -6.25.
  const Vector3f vInner = PerimeterPoint(fT, rf_fMinW, rf_fMinH);
  const Vector3f vOuter = PerimeterPoint(fT, rf_fMaxW, rf_fMaxH);
  // This number comes from the index and the seed even when the place round the ring is drawn at
  // random.
  const FLOAT fAcross = mthGetRandomFloat(i + frmSeedOffset(fSeed));
  return PlaceSlot(qvBase, vInner + (vOuter - vInner) * fAcross);
}

QuatVect CPieSliceFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed,
                                              const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots) {
  (void)henReference;
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  const INDEX i = PrepareIndex(fSeed, iSlot, ctSlots);
  FLOAT fT, fD;
  // Full random draws both the angle and the radius. Otherwise the angle follows the index from
  // one edge of the slice to the other, and only the radius varies, by a number that the same seed
  // and index give again.
  if (f_bFullRandom) {
    fD = mthRndF();
    fT = mthRndF();
  } else {
    fT = LineParameter(i, ctSlots);
    fD = mthGetRandomFloat(i + frmSeedOffset(fSeed));
  }
  // Centres the slice on heading zero: for 120 degrees the parameters 0, 0.5 and 1 give -60, 0 and
  // 60 degrees, then turned into radians.
  const FLOAT fAngle = (-psf_fAngle / 2.0f + psf_fAngle * fT) * (MTH_PI / 180.0f);
  // The radius is linear in fD, so 0.5 between 10 and 12 gives 11. Slots are therefore spread
  // evenly over the radius, not over the area.
  const FLOAT fRadius = psf_fMinR + (psf_fMaxR - psf_fMinR) * fD;
  // Heading zero points along -z, so the sine goes to x and the cosine, negated, to z: radius 11
  // at 60 degrees is x 9.53, z -5.5.
  return PlaceSlot(qvBase, Vector3f(fRadius * std::sin(fAngle), 0.0f, -fRadius * std::cos(fAngle)));
}

namespace {
// The handle is kept out of copies because each formation deletes its own visual; a copy that
// shared the handle would delete the box of the original.
constexpr SDeclMember _admLineFormation[] = {
  MD_MEMBER(CLineFormation, lf_fLineLength, "FLOAT").Display("Line length"),
  MD_MEMBER(CLineFormation, lf_hreLine, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admVFormation[] = {
  MD_MEMBER(CVFormation, vf_fSideLength, "FLOAT").Display("Side length"),
  MD_MEMBER(CVFormation, vf_fAngle, "FLOAT").Display("Angle"),
  MD_MEMBER(CVFormation, vf_hreLeftSide, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVFormation, vf_hreRightSide, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The H fields are shown as lengths in the editor: they measure the rectangle along z, the W
// fields along x.
constexpr SDeclMember _admRectFormation[] = {
  MD_MEMBER(CRectFormation, rf_fMinW, "FLOAT").Display("Min width"),
  MD_MEMBER(CRectFormation, rf_fMaxW, "FLOAT").Display("Max width"),
  MD_MEMBER(CRectFormation, rf_fMinH, "FLOAT").Display("Min length"),
  MD_MEMBER(CRectFormation, rf_fMaxH, "FLOAT").Display("Max length"),
  MD_MEMBER(CRectFormation, rf_hreFront, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRectFormation, rf_hreBack, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRectFormation, rf_hreLeft, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRectFormation, rf_hreRight, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admPieSliceFormation[] = {
  MD_MEMBER(CPieSliceFormation, psf_fMinR, "FLOAT").Display("Min radius"),
  MD_MEMBER(CPieSliceFormation, psf_fMaxR, "FLOAT").Display("Max radius"),
  MD_MEMBER(CPieSliceFormation, psf_fAngle, "FLOAT").Display("Angle"),
  MD_MEMBER(CPieSliceFormation, psf_hrePieSlice, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The two handle types must keep the indices 0 and 1, as the member tables above refer to them by
// these numbers through mdByIndex.
constexpr SDeclRecord _adrShapeFormations[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CPieSliceRenderable>", "CPieSliceRenderable"),
  mdStruct<CLineFormation>("CLineFormation").Base("CFormation").Display("Line formation").Members(_admLineFormation),
  mdStruct<CVFormation>("CVFormation").Base("CFormation").Display("V formation").Members(_admVFormation),
  mdStruct<CRectFormation>("CRectFormation").Base("CFormation").Display("Rect formation").Members(_admRectFormation),
  mdStruct<CPieSliceFormation>("CPieSliceFormation").Base("CFormation").Display("Pie slice formation")
    .Members(_admPieSliceFormation),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/Formations/ShapeFormations", _adrShapeFormations);
