/*
 * Repairs moving animation schemes after reading, flattens their base chain into an array and
 * builds the display names of their entries. The scheme's mdPostRead visits its three lists, and
 * each entry forces its enumerations back into range, so later code can rely on known values. The
 * naming methods share mdlFormatToolsList for the tools suffix.
 */
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>

namespace {
// A file may hold any 32-bit value in an enumeration.
template<class E> void FixEnum(E &e, SLONG slMin, SLONG slMax, E eDefault) {
  // Both bounds are valid values. A pose beyond MAP_RIDDEN becomes MAP_ANY, so an enumerator added
  // after the last one must also become the bound in its Fix function, or it is reset on every
  // read.
  if ((SLONG)e < slMin || (SLONG)e > slMax) e = eDefault;
}
void FixPose(MovingAnimationPose &e) { FixEnum(e, MAP_ANY, MAP_RIDDEN, MAP_ANY); }
void FixDirection(MovingAnimationDirection &e) { FixEnum(e, MAD_ANY, MAD_NOT_MOVING, MAD_ANY); }
void FixSpeed(MovingAnimationSpeed &e) { FixEnum(e, MAS_ANY, MAS_IDLE, MAS_ANY); }
void FixReadiness(MovingAnimationReadiness &e) { FixEnum(e, MAR_ANY, MAR_READY, MAR_ANY); }
void FixShield(CharacterShieldStatus &e) { FixEnum(e, CSS_ANY, CSS_SHIELDED, CSS_ANY); }
void FixEmotion(CharacterEmotion &e) { FixEnum(e, CE_ANY, CE_CHARGE, CE_ANY); }
}  // namespace

void CAllMovingAnimation::mdPostRead(void) {
  FixPose(ama_mapPose);
  FixDirection(ama_madDirection);
  FixSpeed(ama_masSpeed);
  FixReadiness(ama_marReadiness);
  FixShield(ama_cssShieldStatus);
  FixEmotion(ama_ceCharacterEmotion);
}

void CBodyMovingAnimation::mdPostRead(void) {
  FixPose(bma_mapPose);
  FixReadiness(bma_marReadiness);
  FixShield(bma_cssShieldStatus);
  FixEmotion(bma_ceCharacterEmotion);
}

void CPoseTransitionAnimation::mdPostRead(void) {
  FixPose(pta_mapFromPose);
  FixPose(pta_mapToPose);
  FixDirection(pta_madDirection);
  FixSpeed(pta_masSpeed);
  FixReadiness(pta_marReadiness);
  FixShield(pta_cssShieldStatus);
  FixEmotion(pta_ceCharacterEmotion);
  // NaN and the infinities become -1; finite times, negative ones included, are kept as read.
  if (!std::isfinite(pta_fAnimLerpTime)) pta_fAnimLerpTime = -1.0f;
}

void CMovingAnimData::mdPostRead(void) {
  FixPose(mad_mapPose);
  FixSpeed(mad_masSpeed);
  FixDirection(mad_madDirection);
  FixReadiness(mad_marReadiness);
  FixShield(mad_cssShieldStatus);
  FixEmotion(mad_ceCharacterEmotion);
}

void CMovingAnimationScheme::mdPostRead(void) {
  // Running an entry's repair more than once does no harm, since a value already in range is left
  // as it is.
  for (INDEX i = 0; i < mas_aamaAllAnimations.Count(); i++) mas_aamaAllAnimations[i].mdPostRead();
  for (INDEX i = 0; i < mas_abmaBodyAnimations.Count(); i++) mas_abmaBodyAnimations[i].mdPostRead();
  for (INDEX i = 0; i < mas_amaPoseTransitionAnimations.Count(); i++) mas_amaPoseTransitionAnimations[i].mdPostRead();
}

INDEX mdlGetMovingSchemeChain(CMovingAnimationScheme *pmas, CMovingAnimationScheme *(&apmas)[MAS_MAX_CHAIN]) {
  INDEX ct = 0;
  // The array is filled from the given scheme towards its bases, and the length limit keeps the
  // writes inside it; bases beyond the limit are left out.
  while (pmas != nullptr && ct < MAS_MAX_CHAIN) {
    for (INDEX i = 0; i < ct; i++) {
      // A scheme already listed means the chain loops. For A with base B and B with base A, the
      // result is A, B and the count 2; slots past the count are not written.
      if (CODEGUARD_CHECK(apmas[i] == pmas)) return ct;
    }
    apmas[ct++] = pmas;
    pmas = pmas->mas_pmasBaseMovingAnimationScheme.Get();
  }
  return ct;
}

CString mdlFormatToolsList(const CStaticArray<IDENT> &aidTools) {
  // No tools gives an empty text rather than empty brackets, so the callers append the result
  // without testing. Two tools give " [A,B]", with the leading space included.
  if (aidTools.Count() == 0) return CString();
  CString str(" [");
  for (INDEX i = 0; i < aidTools.Count(); i++) {
    if (i > 0) str += ",";
    str += aidTools[i].GetName();
  }
  str += "]";
  return str;
}

CString CAllMovingAnimation::mdGetName(void) {
  CString str(ama_idAnim.GetName());
  // Marks entries whose name is flagged as a term, so they differ in a list from those naming an
  // animation. A flagged "Walk" with tool "Axe" reads "Walk (scheme) [Axe]".
  if (ama_bTermInScheme) str += " (scheme)";
  str += mdlFormatToolsList(ama_aidTools).ConstData();
  return str;
}

CString CBodyMovingAnimation::mdGetName(void) {
  CString str(bma_idAnim.GetName());
  str += mdlFormatToolsList(bma_aidTools).ConstData();
  return str;
}

CString CPoseTransitionAnimation::mdGetName(void) {
  // Static, so the identifier is built on the first call only and shared by later ones.
  static const IDENT idPose("MovingAnimationPose");
  CString str(pta_idAnim.GetName());
  str += " (";
  str += mdGetEnumValueName(idPose, pta_mapFromPose).ConstData();
  str += "->";
  str += mdGetEnumValueName(idPose, pta_mapToPose).ConstData();
  str += ")";
  str += mdlFormatToolsList(pta_aidTools).ConstData();
  return str;
}

CMovingAnimationScheme::CMovingAnimationScheme() {
  mas_aamaAllAnimations.SetAllocationStep(16);
  mas_abmaBodyAnimations.SetAllocationStep(16);
  mas_amaPoseTransitionAnimations.SetAllocationStep(16);
}

CMovingAnimationScheme::~CMovingAnimationScheme() {
  // The base reference is handed over before the scheme's own lists are cleared, the same order as
  // in the destructor of CAnimationScheme.
  mdlReleaseBase(this, mas_pmasBaseMovingAnimationScheme);
  mas_amaPoseTransitionAnimations.Clear();
  mas_abmaBodyAnimations.Clear();
  mas_aamaAllAnimations.Clear();
}

CMovingAnimationScheme *mdlNewMovingAnimationScheme(void) {
  return new (mdTypeOf<CMovingAnimationScheme>()) CMovingAnimationScheme;
}
