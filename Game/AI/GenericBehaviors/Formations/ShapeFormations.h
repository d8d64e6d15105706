#pragma once
// The formations that spread their slots over a shape: a line across, a V
// opening backwards, the band between two rectangles and a slice of a ring.
// Slots follow the index in order unless the formation draws them at
// random; where the band or the ring leaves room, a reproducible number of
// the seed and the index places the slot across it.

#include "Game/AI/GenericBehaviors/Formations/Formation.h"

class CPieSliceRenderable;

#define LINE_FORMATION_DEFAULT_LENGTH 20.0f
#define V_FORMATION_DEFAULT_SIDE 10.0f
#define V_FORMATION_DEFAULT_ANGLE 120.0f
#define RECT_FORMATION_DEFAULT_MIN 10.0f
#define RECT_FORMATION_DEFAULT_MAX 15.0f
#define PIE_FORMATION_DEFAULT_MIN_RADIUS 10.0f
#define PIE_FORMATION_DEFAULT_MAX_RADIUS 12.0f
#define PIE_FORMATION_DEFAULT_ANGLE 120.0f

// Slots from (-length/2, 0, 0) to (length/2, 0, 0).
class CLineFormation : public CFormation {
public:
  FLOAT lf_fLineLength = LINE_FORMATION_DEFAULT_LENGTH;
  Handle<CEditorPrimitiveRenderable> lf_hreLine;  // not saved or copied

  CDataType *mdGetDataType(void) const override;
  ~CLineFormation() override;
  // A length a file gives as no finite number takes the default.
  void mdPostRead(void);
  void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) override;
  QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                            INDEX ctSlots) override;
};

// The first slot ends the left arm, the middle one sits at the apex and the
// last ends the right arm; the arms open backwards by the angle between them.
class CVFormation : public CFormation {
public:
  FLOAT vf_fSideLength = V_FORMATION_DEFAULT_SIDE;
  FLOAT vf_fAngle = V_FORMATION_DEFAULT_ANGLE;  // degrees
  Handle<CEditorPrimitiveRenderable> vf_hreLeftSide;   // not saved or copied
  Handle<CEditorPrimitiveRenderable> vf_hreRightSide;  // not saved or copied

  CDataType *mdGetDataType(void) const override;
  ~CVFormation() override;
  void mdPostRead(void);
  void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) override;
  QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                            INDEX ctSlots) override;
};

// Slots go round the band between the inner (minimal) and the outer
// (maximal) rectangle, starting at the middle of the rear edge (+z) and
// going to the left (-x) first.
class CRectFormation : public CFormation {
public:
  FLOAT rf_fMinW = RECT_FORMATION_DEFAULT_MIN;
  FLOAT rf_fMaxW = RECT_FORMATION_DEFAULT_MAX;
  FLOAT rf_fMinH = RECT_FORMATION_DEFAULT_MIN;
  FLOAT rf_fMaxH = RECT_FORMATION_DEFAULT_MAX;
  Handle<CEditorPrimitiveRenderable> rf_hreFront;  // -z; not saved or copied
  Handle<CEditorPrimitiveRenderable> rf_hreBack;   // +z
  Handle<CEditorPrimitiveRenderable> rf_hreLeft;   // -x
  Handle<CEditorPrimitiveRenderable> rf_hreRight;  // +x

  CDataType *mdGetDataType(void) const override;
  ~CRectFormation() override;
  void mdPostRead(void);
  void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) override;
  QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                            INDEX ctSlots) override;
  // The point at parameter t (0 .. 1) round the rectangle's perimeter.
  static Vector3f PerimeterPoint(FLOAT fT, FLOAT fWidth, FLOAT fLength);
};

// Slots spread over the angle (centred on -z) at radii between the two.
class CPieSliceFormation : public CFormation {
public:
  FLOAT psf_fMinR = PIE_FORMATION_DEFAULT_MIN_RADIUS;
  FLOAT psf_fMaxR = PIE_FORMATION_DEFAULT_MAX_RADIUS;
  FLOAT psf_fAngle = PIE_FORMATION_DEFAULT_ANGLE;  // degrees
  Handle<CPieSliceRenderable> psf_hrePieSlice;     // not saved or copied

  CDataType *mdGetDataType(void) const override;
  ~CPieSliceFormation() override;
  void mdPostRead(void);
  void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) override;
  QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                            INDEX ctSlots) override;
};
