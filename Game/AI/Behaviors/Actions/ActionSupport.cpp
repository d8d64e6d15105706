/*
 * Small helpers that behaviour actions call while they run or are copied. The lookups, curve reads
 * and copies accept null and pass on null or 0, so calls can be chained without checks. Starting a
 * generic behaviour takes over the properties it is given and either hands the new entity to the
 * brain or deletes it.
 */
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <cmath>

CBrainEntity *aiActionBrain(CEntity *penArgument) { return dynamic_cast<CBrainEntity *>(penArgument); }

CPuppetEntity *aiActionPuppet(CBrainEntity *pbr) { return pbr != nullptr ? pbr->GetPuppet() : nullptr; }

// Scales a 32-bit step by 2^-32: 2147483648 gives 0.5. A DOUBLE holds the largest result exactly,
// where a FLOAT would round it up to 1.
DOUBLE aiActionDraw(void) { return (DOUBLE)mthRandomStep() * (1.0 / 4294967296.0); }

FLOAT aiActionCurveValue(CGraph *pgr, FLOAT fX) {
  if (pgr == nullptr) return 0.0f;
  const FLOAT f = pgr->Evaluate(fX);
  return std::isfinite(f) ? f : 0.0f;
}

CGraph *aiCopyCurve(const CGraph *pgr) { return pgr != nullptr ? pgr->Clone() : nullptr; }

namespace {
// Kinds come from data, so the copy goes through the reflection.
template<class T> T *DuplicateOwned(const T *p) {
  if (p == nullptr) return nullptr;
  // The cast is only there because the reflection calls take a non-const object.
  T *pNonConst = const_cast<T *>(p);
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pNonConst->mdGetDataType(), pNonConst);
  return static_cast<T *>(mp.mp_pvObject);
}
}  // namespace

CBAValidityTerm *aiCopyValidityTerm(const CBAValidityTerm *pvt) { return DuplicateOwned(pvt); }
CMoveCharacter *aiCopyMovingType(const CMoveCharacter *pmc) { return DuplicateOwned(pmc); }

void aiDeleteCurve(CGraph *&pgr) {
  if (pgr != nullptr) obDeleteObject(pgr);
  pgr = nullptr;
}

CString aiQuoted(const IDENT &id) { return CString("\"") + id.GetName() + "\""; }

CString aiParenthesizedOrInvalid(const IDENT &id) {
  return CString(" (") + (id.IsEmpty() ? "<invalid>" : id.GetName()) + ")";
}

CString aiNumberText(FLOAT f) { return CString::PrintF("%1", f); }

INDEX aiStartGenericBehavior(CBrainEntity *pbr, CBehaviorProperties *pep, BOOL bKeepMoving, BOOL bStopIdleOnFailure) {
  CEntity *pen = pep != nullptr ? pep->CreateEntity() : nullptr;
  // The entity has been made by now, so the properties can go; pep must not be used below.
  if (pep != nullptr) obDeleteObject(pep);
  CBaseGenericBehaviorEntity *penBehavior = dynamic_cast<CBaseGenericBehaviorEntity *>(pen);
  if (pbr != nullptr && penBehavior != nullptr && penBehavior->en_bCanPerformAction) {
    pbr->RunGenericBehavior(penBehavior, bKeepMoving);
    return 1;
  }
  if (pbr != nullptr && bStopIdleOnFailure) pbr->StopIdle();
  // Also reached when the entity is of another class or there is no brain, so it is not left
  // behind in those cases.
  if (pen != nullptr) pen->Delete();
  return 0;
}
