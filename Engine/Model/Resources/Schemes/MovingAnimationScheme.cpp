#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CString mdlFormatToolsList(const CStaticArray<IDENT> &aidTools) {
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
  mdlReleaseBase(this, mas_pmasBaseMovingAnimationScheme);
  mas_amaPoseTransitionAnimations.Clear();
  mas_abmaBodyAnimations.Clear();
  mas_aamaAllAnimations.Clear();
}

CMovingAnimationScheme *mdlNewMovingAnimationScheme(void) {
  return new (mdTypeOf<CMovingAnimationScheme>()) CMovingAnimationScheme;
}
