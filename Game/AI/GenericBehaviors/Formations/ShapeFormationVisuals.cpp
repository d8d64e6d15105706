// The editor's view of the shape formations: translucent boxes 2 m high
// standing on the base placement where the slots go, and a cube per slot.
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {
// A placement on the base standing on the ground at the local position,
// turned by the heading.
QuatVect ShapeVisualAt(const QuatVect &qvBase, FLOAT fX, FLOAT fZ, FLOAT fHeading = 0.0f) {
  // The local placement is applied in the frame of the base, so a box turns and moves with it. A
  // box is centred on its placement, so lifting it by half its height puts its bottom on the plane
  // of the base: a box 2 m high has its middle at y 1.
  return qvBase * QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)),
                           Vector3f(fX, FORMATION_VISUAL_HEIGHT / 2.0f, fZ));
}
}  // namespace

// The formation deletes its own visuals here, so none stays in the editor once the formation is
// gone.
CLineFormation::~CLineFormation() { frmDeleteVisual(lf_hreLine); }
CVFormation::~CVFormation() {
  frmDeleteVisual(vf_hreLeftSide);
  frmDeleteVisual(vf_hreRightSide);
}
CRectFormation::~CRectFormation() {
  frmDeleteVisual(rf_hreFront);
  frmDeleteVisual(rf_hreBack);
  frmDeleteVisual(rf_hreLeft);
  frmDeleteVisual(rf_hreRight);
}
CPieSliceFormation::~CPieSliceFormation() { frmDeleteVisual(psf_hrePieSlice); }

void CLineFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) {
  // The old box goes before the flag is looked at, so calling this again with f_bViewFormation
  // turned off removes what an earlier call had put up. The other ShowFormation methods keep the
  // same order.
  frmDeleteVisual(lf_hreLine);
  if (!f_bViewFormation) return;
  CEntity *penOwner = frmVisualOwner(pasParent, penMarker);
  const QuatVect qvBase = frmVisualBase(pasParent, penMarker);
  // The box is centred on the base because GetSlotPlacement spreads the slots evenly to both
  // sides: a length of 20 covers x from -10 to 10.
  CEditorPrimitiveRenderable *peprLine =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, 0.0f, 0.0f), PRT_BOX,
                    Vector3f(lf_fLineLength, FORMATION_VISUAL_HEIGHT, FORMATION_VISUAL_THICKNESS), FORMATION_VISUAL_COLOR);
  lf_hreLine = peprLine;
  ShowSlots(peprLine, penOwner, fSeed, qvBase, ctSlots);
}

void CVFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) {
  frmDeleteVisual(vf_hreLeftSide);
  frmDeleteVisual(vf_hreRightSide);
  if (!f_bViewFormation) return;
  CEntity *penOwner = frmVisualOwner(pasParent, penMarker);
  const QuatVect qvBase = frmVisualBase(pasParent, penMarker);
  // Each box's length lies along its arm, its middle halfway out.
  const FLOAT fHalf = vf_fAngle * 0.5f * (MTH_PI / 180.0f);
  // fHalf is the angle between one arm and the -z axis, in radians: 120 degrees between the arms
  // gives 60, with a sine of 0.866 and a cosine of 0.5. GetSlotPlacement derives the arms in the
  // same way, and the two must stay alike for the cubes to stand in the boxes.
  const FLOAT fSin = std::sin(fHalf), fCos = std::cos(fHalf);
  // With a side of 10 the middle is 5 out from the apex, which puts the left box at x -4.33, z
  // -2.5 and the right one at x 4.33, z -2.5.
  const FLOAT fMiddle = vf_fSideLength / 2.0f;
  const Vector3f vSize(vf_fSideLength, FORMATION_VISUAL_HEIGHT, FORMATION_VISUAL_THICKNESS);
  // The length of a box runs along its own x, so the heading has to turn x onto the arm. For 120
  // degrees that is 90 + 60 = 150 on the left and 90 - 60 = 30 on the right.
  CEditorPrimitiveRenderable *peprLeft =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, -fSin * fMiddle, -fCos * fMiddle, MTH_PI / 2.0f + fHalf),
                    PRT_BOX, vSize, FORMATION_VISUAL_COLOR);
  CEditorPrimitiveRenderable *peprRight =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, fSin * fMiddle, -fCos * fMiddle, MTH_PI / 2.0f - fHalf),
                    PRT_BOX, vSize, FORMATION_VISUAL_COLOR);
  vf_hreLeftSide = peprLeft;
  vf_hreRightSide = peprRight;
  ShowSlots(peprLeft, penOwner, fSeed, qvBase, ctSlots);
}

void CRectFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) {
  frmDeleteVisual(rf_hreFront);
  frmDeleteVisual(rf_hreBack);
  frmDeleteVisual(rf_hreLeft);
  frmDeleteVisual(rf_hreRight);
  if (!f_bViewFormation) return;
  CEntity *penOwner = frmVisualOwner(pasParent, penMarker);
  const QuatVect qvBase = frmVisualBase(pasParent, penMarker);
  // Front and back span the whole width; the sides close the gap between them.
  const Vector3f vEnds(rf_fMaxW, FORMATION_VISUAL_HEIGHT, (rf_fMaxH - rf_fMinH) / 2.0f);
  // The corners belong to the front and back boxes, so the sides are only as long as the inner
  // rectangle and the translucent boxes don't overlap. With 10 and 15 for both directions the ends
  // are 15 by 2.5 and the sides 2.5 by 10.
  const Vector3f vSides((rf_fMaxW - rf_fMinW) / 2.0f, FORMATION_VISUAL_HEIGHT, rf_fMinH);
  // The middle of the band lies halfway between the inner edge at rf_fMinH / 2 and the outer one
  // at rf_fMaxH / 2, hence the division by four: (15 + 10) / 4 = 6.25, and a depth of 2.5 then
  // covers 5 to 7.5.
  const FLOAT fEndsAt = (rf_fMaxH + rf_fMinH) / 4.0f;
  const FLOAT fSidesAt = (rf_fMaxW + rf_fMinW) / 4.0f;
  CEditorPrimitiveRenderable *peprFront =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, 0.0f, -fEndsAt), PRT_BOX, vEnds, FORMATION_VISUAL_COLOR);
  rf_hreFront = peprFront;
  rf_hreBack =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, 0.0f, fEndsAt), PRT_BOX, vEnds, FORMATION_VISUAL_COLOR);
  rf_hreLeft =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, -fSidesAt, 0.0f), PRT_BOX, vSides, FORMATION_VISUAL_COLOR);
  rf_hreRight =
    frmNewVisualBox(penOwner, pasParent, ShapeVisualAt(qvBase, fSidesAt, 0.0f), PRT_BOX, vSides, FORMATION_VISUAL_COLOR);
  ShowSlots(peprFront, penOwner, fSeed, qvBase, ctSlots);
}

void CPieSliceFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed,
                                       INDEX ctSlots) {
  frmDeleteVisual(psf_hrePieSlice);
  if (!f_bViewFormation) return;
  CEntity *penOwner = frmVisualOwner(pasParent, penMarker);
  const QuatVect qvBase = frmVisualBase(pasParent, penMarker);
  CPieSliceRenderable *ppsr = new (mdTypeOf<CPieSliceRenderable>()) CPieSliceRenderable;
  ppsr->as_penOwner = penOwner;
  ppsr->re_fRMin = psf_fMinR;
  ppsr->re_fRMax = psf_fMaxR;
  // The slice is centred on heading zero and its angles are passed on in degrees, while
  // GetSlotPlacement turns them into radians for its own sine and cosine. An angle of 120 runs
  // from -60 to 60.
  ppsr->re_fStartAngle = -psf_fAngle / 2.0f;
  ppsr->re_fEndAngle = psf_fAngle / 2.0f;
  ppsr->re_fHeight = FORMATION_VISUAL_HEIGHT;
  ppsr->re_colColor = FORMATION_VISUAL_COLOR;
  if (pasParent != nullptr) ppsr->SetParent(pasParent);
  // Unlike the boxes, the slice takes the base placement itself, without the lift by half the
  // height.
  ppsr->SetAbsolutePlacement(qvBase);
  // Activation comes last, once the owner, shape, colour, parent and placement are all set.
  ppsr->Activate();
  psf_hrePieSlice = ppsr;
  ShowSlots(ppsr, penOwner, fSeed, qvBase, ctSlots);
}
