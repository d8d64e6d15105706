/*
 * Answers questions on the deciding brain's foe. CBAValidityTerm::IsTrue calls Evaluate and then
 * applies the term's negation; Evaluate follows the links of TermSupport afresh on each call and
 * keeps no result. A missing link gives FALSE before the negation, so a negated term is TRUE when
 * there is no foe. The knock-out and melee terms read the foe's puppet, while distance and angle
 * compare the placement of the deciding puppet with that of the foe entity itself. The tables at
 * the end declare the terms and their members to the reflection.
 */
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/AI/Behaviors/Terms/TermSupport.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Each override gives the type of its own class, so a term held through a CBAValidityTerm pointer
// reports what it really is.
CDataType *CBAVTHasFoe::mdGetDataType(void) const { return mdTypeOf<CBAVTHasFoe>(); }
CDataType *CBAVTHasFoeCandidate::mdGetDataType(void) const { return mdTypeOf<CBAVTHasFoeCandidate>(); }
CDataType *CBAVTFoeIsPlayer::mdGetDataType(void) const { return mdTypeOf<CBAVTFoeIsPlayer>(); }
CDataType *CBAVTKnockOut::mdGetDataType(void) const { return mdTypeOf<CBAVTKnockOut>(); }
CDataType *CBAVTMeleeSuccess::mdGetDataType(void) const { return mdTypeOf<CBAVTMeleeSuccess>(); }
CDataType *CBAVTFoeDistance::mdGetDataType(void) const { return mdTypeOf<CBAVTFoeDistance>(); }
CDataType *CBAVTFoeAngle::mdGetDataType(void) const { return mdTypeOf<CBAVTFoeAngle>(); }

BOOL CBAVTHasFoe::Evaluate(const CActionSelectionData &asd) { return aiTermFoe(asd) != nullptr; }

BOOL CBAVTHasFoeCandidate::Evaluate(const CActionSelectionData &asd) {
  CFoeManagerEntity *pfm = aiTermFoeManager(asd);
  return pfm != nullptr && pfm->en_bHasFoeCandidates;
}

BOOL CBAVTFoeIsPlayer::Evaluate(const CActionSelectionData &asd) {
  // A dynamic_cast of null gives null, so no foe and a foe of another class both end as FALSE.
  return dynamic_cast<CPlayerBrainEntity *>(aiTermFoe(asd)) != nullptr;
}

BOOL CBAVTKnockOut::Evaluate(const CActionSelectionData &asd) {
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(aiTermFoePuppet(asd));
  return pen != nullptr && (pen->en_psState == LPS_KNOCK_OUT || pen->en_psState == LPS_LETHAL_KNOCK_OUT);
}

BOOL CBAVTMeleeSuccess::Evaluate(const CActionSelectionData &asd) {
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(aiTermFoePuppet(asd));
  return pen != nullptr && pen->en_bMeleeHitFoe;
}

BOOL CBAVTFoeDistance::Evaluate(const CActionSelectionData &asd) {
  CPuppetEntity *pen = aiTermPuppet(asd);
  CEntity *penFoe = aiTermFoe(asd);
  if (pen == nullptr || penFoe == nullptr) return FALSE;
  const FLOAT fDistance = Length(penFoe->GetPlacement().v - pen->GetPlacement().v);
  // A positive closer bound decides alone: with 10 here and 3 as the other bound, a foe at 2 m
  // gives TRUE. The other bound is reached only when this one is 0 or less, and with both at their
  // default of -1 the term is FALSE.
  if (fd_fCloserThan > 0.0f) return fDistance < fd_fCloserThan;
  if (fd_fGreaterThan >= 0.0f) return fDistance > fd_fGreaterThan;
  return FALSE;
}

CString CBAVTFoeDistance::mdGetName(void) {
  return CString::PrintF("Foe distance (%1<distance<%2)", fd_fGreaterThan, fd_fCloserThan);
}

// An angle in radians wrapped into [-pi, pi).
static FLOAT WrapAngle(FLOAT fAngle) {
  // fmod keeps the sign of its first operand, so a negative sum needs the full turn added next. In
  // degrees, 190 becomes 370, then 10, then -170; -190 becomes -10, then 350, then 170.
  FLOAT f = std::fmod(fAngle + MTH_PI, 2.0f * MTH_PI);
  if (f < 0.0f) f += 2.0f * MTH_PI;
  return f - MTH_PI;
}

// Through double, so that -pi comes out as exactly -180.
static FLOAT ToDegrees(FLOAT fRadians) { return (FLOAT)((DOUBLE)fRadians * 180.0 / (DOUBLE)MTH_PI); }

BOOL CBAVTFoeAngle::Evaluate(const CActionSelectionData &asd) {
  CPuppetEntity *pen = aiTermPuppet(asd);
  CEntity *penFoe = aiTermFoe(asd);
  if (pen == nullptr || penFoe == nullptr) return FALSE;
  const QuatVect qvPuppet = pen->GetPlacement();
  const Vector3f vPuppetAngles = mthQuaternionToAngles(qvPuppet.q);
  const Vector3f vToFoe = penFoe->GetPlacement().v - qvPuppet.v;
  const FLOAT fLength = Length(vToFoe);
  // A foe at the very same point has length 0: the finite 3e38 keeps the product a zero vector,
  // where an infinite factor would give NaN. std::min caps the inverse of a tiny length for the
  // same reason, as that can overflow to infinity.
  const FLOAT fInverse = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  const Vector3f vDirectionAngles = mthDirectionToAngles(vToFoe * fInverse);
  // The two angles can lie on either side of the half turn, so their difference is wrapped before
  // the test: a direction of 170 degrees against a facing of -170 gives 340, which becomes -20.
  const FLOAT fHeading = ToDegrees(WrapAngle(vDirectionAngles.x - vPuppetAngles.x));
  const FLOAT fPitch = ToDegrees(WrapAngle(vDirectionAngles.y - vPuppetAngles.y));
  // The bounds are compared as plain numbers, without wrapping: a heading minimum of 170 with a
  // maximum of -170 admits no heading at all, not the sector behind the puppet.
  return fa_fHeadingMin <= fHeading && fHeading <= fa_fHeadingMax && fa_fPitchMin <= fPitch && fPitch <= fa_fPitchMax;
}

CString CBAVTFoeAngle::mdGetName(void) {
  return CString::PrintF("Foe angle (%1<H<%2 %3<P<%4)", fa_fHeadingMin, fa_fHeadingMax, fa_fPitchMin, fa_fPitchMax);
}

namespace {
constexpr SDeclMember _admFoeDistance[] = {
  MD_MEMBER(CBAVTFoeDistance, fd_fCloserThan, "FLOAT").Display("Is closer than"),
  MD_MEMBER(CBAVTFoeDistance, fd_fGreaterThan, "FLOAT").Display("Is greater than"),
};
constexpr SDeclMember _admFoeAngle[] = {
  MD_MEMBER(CBAVTFoeAngle, fa_fHeadingMin, "FLOAT").Display("Heading min"),
  MD_MEMBER(CBAVTFoeAngle, fa_fHeadingMax, "FLOAT").Display("Heading max"),
  MD_MEMBER(CBAVTFoeAngle, fa_fPitchMin, "FLOAT").Display("Pitch min"),
  MD_MEMBER(CBAVTFoeAngle, fa_fPitchMax, "FLOAT").Display("Pitch max"),
};
// The base and type names are plain strings, so a renamed class or type has to be carried over
// here by hand.
constexpr SDeclRecord _adrFoeTerms[] = {
  mdStruct<CBAVTHasFoe>("CBAVTHasFoe").Base("CBAValidityTerm").Display("Has foe"),
  mdStruct<CBAVTHasFoeCandidate>("CBAVTHasFoeCandidate").Base("CBAValidityTerm").Display("Has foe candidate"),
  mdStruct<CBAVTFoeIsPlayer>("CBAVTFoeIsPlayer").Base("CBAValidityTerm").Display("Is player foe"),
  mdStruct<CBAVTKnockOut>("CBAVTKnockOut").Base("CBAValidityTerm").Display("Foe knock out")
    .FormerName("SBAVTKnockOut"),
  mdStruct<CBAVTMeleeSuccess>("CBAVTMeleeSuccess").Base("CBAValidityTerm").Display("Melee success")
    .FormerName("SBAVTMeleeSuccess"),
  mdStruct<CBAVTFoeDistance>("CBAVTFoeDistance").Base("CBAValidityTerm").Display("Foe distance")
    .Members(_admFoeDistance),
  mdStruct<CBAVTFoeAngle>("CBAVTFoeAngle").Base("CBAValidityTerm").Display("Foe angle").Members(_admFoeAngle),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Terms/Foe", _adrFoeTerms);
