/*
 * Holds what formations share: turning a slot number into an index or a position along a line,
 * placing a slot relative to a base, drawing the slots as boxes, and copying a formation. A slot's
 * local position goes through PlaceSlot, which applies the facing and falls back to the base when
 * the result is not finite. A per-thread counter limits how deep formation markers may nest.
 */
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <cmath>

CDataType *CFormation::mdGetDataType(void) const { return mdTypeOf<CFormation>(); }

INDEX frmSeedOffset(FLOAT fSeed) {
  const DOUBLE dOffset = (DOUBLE)fSeed * 1023.0;
  // Converting a value outside the integer's range is undefined, so it is tested first; the
  // negated comparison also sends NaN to 0. A seed of 0.5 gives 511.5, cut to 511.
  if (!(std::fabs(dOffset) < 2147483648.0)) return 0;
  return (INDEX)dOffset;
}

Quaternion frmInvertedFacing(void) { return mthAnglesToQuaternion(Vector3f(MTH_PI, 0.0f, 0.0f)); }

// Wraps any slot number into 0..ctSlots-1, then reverses, then shuffles. With 5 slots, slot -1
// wraps to 4 and, inverted, becomes 0. ctSlots must be positive, as it is the divisor. The shuffle
// depends on the seed, so all slots of one layout need the same seed to stay distinct.
INDEX CFormation::PrepareIndex(FLOAT fSeed, INDEX iSlot, INDEX ctSlots) const {
  INDEX i = iSlot % ctSlots;
  if (i < 0) i += ctSlots;
  if (f_bInvertOrder) i = ctSlots - i - 1;
  if (f_bRandomOrder) i = mthRandomPermutationIndex(fSeed, i, ctSlots);
  return i;
}

FLOAT CFormation::LineParameter(INDEX iSlot, INDEX ctSlots) const {
  if (f_bFullRandom) return mthRndF();
  // A single slot sits in the middle; the division below would be 0/0. Five slots give 0, 0.25,
  // 0.5, 0.75 and 1.
  if (ctSlots == 1) return 0.5f;
  return (FLOAT)iSlot / (FLOAT)(ctSlots - 1);
}

static BOOL IsFiniteSlotPlacement(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

QuatVect CFormation::PlaceSlot(const QuatVect &qvBase, const Vector3f &vLocal) const {
  const Quaternion qLocal = f_bInvertFacing ? frmInvertedFacing() : Quaternion::Identity();
  // vLocal is measured in the base's frame. The half turn changes only the slot's orientation:
  // with an unrotated base at x = 10 and vLocal x = 2, the slot is at x = 12 whether inverted or
  // not.
  const QuatVect qvSlot = qvBase * QuatVect(qLocal, vLocal);
  return IsFiniteSlotPlacement(qvSlot) ? qvSlot : qvBase;
}

void CFormation::ShowSlots(CAspect *pasParent, CEntity *penOwner, FLOAT fSeed, const QuatVect &qvBase, INDEX ctSlots) {
  if (pasParent == nullptr || !frmIsSlotCountValid(ctSlots)) return;
  // Half a box height, applied in the slot's own frame, so the box stands on the slot instead of
  // being centred on it.
  const QuatVect qvRaise(Quaternion::Identity(), Vector3f(0.0f, FORMATION_SLOT_SIZE / 2.0f, 0.0f));
  for (INDEX i = 0; i < ctSlots; i++) {
    const QuatVect qvSlot = GetSlotPlacement(Handle<CEntity>(), fSeed, qvBase, i, ctSlots);
    frmNewVisualBox(penOwner, pasParent, qvSlot * qvRaise, PRT_BOX,
                    Vector3f(FORMATION_SLOT_SIZE, FORMATION_SLOT_SIZE, FORMATION_SLOT_SIZE), FORMATION_SLOT_COLOR);
  }
}

CFormation *frmDuplicateFormation(const CFormation *pf) {
  if (pf == nullptr) return nullptr;
  const CObject *pob = pf;
  // Links to properties and markers survive only a duplication.
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The earlier value is put back afterwards rather than cleared, so a copy made during another
  // duplication leaves that one's flag set.
  const ULONG ulWas = *pulDuplicating;
  *pulDuplicating = 1;
  // The object's own data type is passed, so a derived formation is copied as its full class and
  // not cut down to CFormation.
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pob->mdGetDataType(), const_cast<CObject *>(pob));
  *pulDuplicating = ulWas;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtFormation = mdTypeOf<CFormation>();
  // The copy arrives as an untyped pointer, so its type is checked before the cast; a copy of
  // another type is deleted here, as nobody else would hold it.
  if (mpCopy.mp_pdtDataType != pdtFormation && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtFormation)) {
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  return static_cast<CFormation *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}

CEntity *frmVisualOwner(CAspect *pasParent, CFormationMarkerEntity *penMarker) {
  if (penMarker != nullptr) return penMarker;
  return pasParent != nullptr ? pasParent->GetOwner() : nullptr;
}

QuatVect frmVisualBase(CAspect *pasParent, CFormationMarkerEntity *penMarker) {
  // The qualified call takes CEntity's version of the placement, whatever the marker class defines
  // itself.
  if (penMarker != nullptr) return penMarker->CEntity::GetPlacement();
  return pasParent != nullptr ? pasParent->GetAbsolutePlacement() : QuatVect::Identity();
}

// The size is made positive, and a null parent leaves the box unattached. The placement is set
// after the parent so that it holds as an absolute one, and the box is activated only once it is
// complete.
CEditorPrimitiveRenderable *frmNewVisualBox(CEntity *penOwner, CAspect *pasParent, const QuatVect &qvAbsolute,
                                            INDEX iKind, const Vector3f &vSize, COLOR col) {
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = penOwner;
  pepr->SetShape(iKind, Vector3f(std::fabs(vSize.x), std::fabs(vSize.y), std::fabs(vSize.z)));
  pepr->SetColor(col);
  if (pasParent != nullptr) pepr->SetParent(pasParent);
  pepr->SetAbsolutePlacement(qvAbsolute);
  pepr->Activate();
  return pepr;
}

namespace {
// Each thread counts its own nesting, so formations evaluated in parallel do not use up each
// other's depth.
thread_local INDEX _ctFormationNesting = 0;
thread_local BOOL _bFormationNestingWarned = FALSE;
}  // namespace

// The count follows the object's lifetime, so it drops again on every way out of the scope.
// Leaving the outermost level re-arms the warning.
CFormationNesting::CFormationNesting() { _ctFormationNesting++; }
CFormationNesting::~CFormationNesting() {
  _ctFormationNesting--;
  if (_ctFormationNesting == 0) _bFormationNestingWarned = FALSE;
}
// Warns once per outermost evaluation, however many markers hit the limit; the caller must stop
// descending on FALSE.
BOOL CFormationNesting::CanGoDeeper(void) {
  if (_ctFormationNesting < FORMATION_MAX_NESTING) return TRUE;
  if (!_bFormationNestingWarned) {
    conWarning("Formation markers nest more than %1 deep; the deeper markers give their own placement.\n",
               FORMATION_MAX_NESTING);
    _bFormationNestingWarned = TRUE;
  }
  return FALSE;
}

namespace {
constexpr SDeclMember _admFormationBase[] = {
  MD_MEMBER(CFormation, f_bInvertOrder, "BOOL").Display("Invert order"),
  MD_MEMBER(CFormation, f_bRandomOrder, "BOOL").Display("Randomize order"),
  MD_MEMBER(CFormation, f_bInvertFacing, "BOOL").Display("Invert facing"),
  MD_MEMBER(CFormation, f_bViewFormation, "BOOL").Display("View formation"),
  MD_MEMBER(CFormation, f_bFullRandom, "BOOL").Display("Full random"),
};
constexpr SDeclRecord _adrFormationBase[] = {
  mdStruct<CFormation>("CFormation").Base("CObject").Display("Formation").Members(_admFormationBase),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/Formations/Formation", _adrFormationBase);
