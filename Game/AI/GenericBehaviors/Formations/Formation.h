#pragma once
// CFormation: a reflected value that maps a slot index out of a number of
// slots to a placement relative to a base placement. Formation markers
// carry one (a copy each); spawners and launchers ask it where the n-th of
// what they place goes. Every kind can also build an editor visual of
// itself under a parent aspect, with one small cube per slot.
//
// Local coordinates of a slot: x to the side, y up, z backwards; heading 0
// faces -z. The seed is a number in [0, 1) that the caller chooses per
// group of slots: the same seed gives the same slots.
//
//   CLineFormation lf;
//   QuatVect qv = lf.GetSlotPlacement(nullptr, 0.3f, qvBase, 0, 3);  // (-10, 0, 0) from qvBase
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

class CAspect;
class CEntity;
class CFormationMarkerEntity;

// Slot counts a formation places: below 1 or above the limit every slot is
// the base placement (a slot count of 0 has no slots to spread over, and
// the random order is a table of the count).
#define FORMATION_MAX_SLOTS 256
// Markers formations whose markers carry markers formations: deeper
// markers give their own placement (links may close a loop).
#define FORMATION_MAX_NESTING 4

// The look of the visuals.
#define FORMATION_VISUAL_COLOR 0x550000FFUL
#define FORMATION_SLOT_COLOR 0xFFFFFF00UL
#define FORMATION_SLOT_SIZE 0.5f
#define FORMATION_VISUAL_HEIGHT 2.0f
#define FORMATION_VISUAL_THICKNESS 0.2f

class CFormation : public CObject {
public:
  BOOL f_bInvertOrder = FALSE;
  BOOL f_bRandomOrder = FALSE;   // slot indices go through a permutation of the seed
  BOOL f_bInvertFacing = FALSE;  // every slot turned by 180 degrees of heading
  BOOL f_bViewFormation = TRUE;  // whether ShowFormation builds anything
  BOOL f_bFullRandom = FALSE;    // slot parameters from the global generator

  CFormation() = default;
  CFormation(const CFormation &) = delete;
  CFormation &operator=(const CFormation &) = delete;
  CDataType *mdGetDataType(void) const override;
  ~CFormation() override = default;

  // Builds the visual under the parent aspect (replacing an earlier one),
  // its aspects owned by the marker entity, with a cube per slot placed
  // from the marker's placement.
  virtual void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) = 0;
  // The base placement composed with the slot's local placement; the base
  // placement for a count outside 1 .. FORMATION_MAX_SLOTS, or when the
  // result would not be finite. The reference entity is what a markers
  // formation may pick the nearest slot for.
  virtual QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase,
                                    INDEX iSlot, INDEX ctSlots) = 0;
  // Links to formation markers, for the kinds that have them.
  virtual void ResolveMarkerLinks(void) {}
  virtual void ClearMarkerLinks(void) {}

protected:
  // The index in 0 .. n-1 (negative ones wrapped), inverted and permuted as
  // the switches say.
  INDEX PrepareIndex(FLOAT fSeed, INDEX iSlot, INDEX ctSlots) const;
  // The parameter along a line of slots: the middle for a single slot.
  FLOAT LineParameter(INDEX iSlot, INDEX ctSlots) const;
  // The base placement composed with the local position and the facing;
  // the base placement itself when the result is not finite.
  QuatVect PlaceSlot(const QuatVect &qvBase, const Vector3f &vLocal) const;
  // A cube per slot under the parent, at the slots of the base placement.
  void ShowSlots(CAspect *pasParent, CEntity *penOwner, FLOAT fSeed, const QuatVect &qvBase, INDEX ctSlots);
};

// Whether a formation places that many slots.
inline BOOL frmIsSlotCountValid(INDEX ctSlots) { return ctSlots > 0 && ctSlots <= FORMATION_MAX_SLOTS; }
// The integer part of seed x 1023 that offsets the random table; 0 for a
// seed whose product is not a number that fits.
INDEX frmSeedOffset(FLOAT fSeed);
// The turn of an inverted facing: 180 degrees of heading.
Quaternion frmInvertedFacing(void);

// A copy of the formation through the reflection (links to properties and
// entities kept, visuals not), or none for none or for a copy that is not
// a formation.
CFormation *frmDuplicateFormation(const CFormation *pf);

// What the visuals are built from: the owner of the aspects and the
// placement the slots are placed from (the marker's, else the parent's).
CEntity *frmVisualOwner(CAspect *pasParent, CFormationMarkerEntity *penMarker);
QuatVect frmVisualBase(CAspect *pasParent, CFormationMarkerEntity *penMarker);
// An editor box of the owner at the absolute placement, below the parent
// when there is one, activated.
CEditorPrimitiveRenderable *frmNewVisualBox(CEntity *penOwner, CAspect *pasParent, const QuatVect &qvAbsolute,
                                            INDEX iKind, const Vector3f &vSize, COLOR col);
// Lets aspects of other entities go from the visual, deletes it with what
// hangs below it and clears the handle.
template<class T> void frmDeleteVisual(Handle<T> &hre) {
  if (T *pre = hre.Get()) {
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  hre = nullptr;
}

// The depth of markers formations being walked; a scope goes one level in.
class CFormationNesting {
public:
  CFormationNesting();
  ~CFormationNesting();
  CFormationNesting(const CFormationNesting &) = delete;
  CFormationNesting &operator=(const CFormationNesting &) = delete;
  // Whether a marker's formation may be walked from here: FALSE (with one
  // warning per outermost walk) at FORMATION_MAX_NESTING levels.
  static BOOL CanGoDeeper(void);
};
