/*
 * Computes one FLOAT at each Apply and sets it as an override under the destination name. Two
 * kinds own a curve, read over time or a named input in one and over distance in the other; the
 * third turns its own age into seconds. The curve kinds start with a constant curve of 0, swap it
 * through shaCopyOwnedGraph when copied, and delete it in the destructor.
 */
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierInputs.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Curves/GraphKinds.h"

// The early return covers two nulls and one shared curve, where deleting first would destroy the
// curve about to be cloned.
void shaCopyOwnedGraph(CGraph *&pgrOwned, const CGraph *pgrSource) {
  if (pgrOwned == pgrSource) return;
  grDeleteGraph(pgrOwned);
  pgrOwned = pgrSource != nullptr ? pgrSource->Clone() : nullptr;
}

// ---- Float graph ----

CFloatGraphShaderModifier::CFloatGraphShaderModifier() : fgsm_pgrGraph(grNewGraph<CValueGraph>(0.0f)) {}
CFloatGraphShaderModifier::~CFloatGraphShaderModifier() { grDeleteGraph(fgsm_pgrGraph); }

CDataType *CFloatGraphShaderModifier::mdGetDataType(void) const { return mdTypeOf<CFloatGraphShaderModifier>(); }

void CFloatGraphShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CFloatGraphShaderModifier *psm = dynamic_cast<const CFloatGraphShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  fgsm_idSrc = psm->fgsm_idSrc;
  fgsm_idDst = psm->fgsm_idDst;
  fgsm_idInputValue = psm->fgsm_idInputValue;
  fgsm_fLoopPeriod = psm->fgsm_fLoopPeriod;
  // Clone runs this on a new modifier, so the curve its constructor made is deleted here and not
  // leaked.
  shaCopyOwnedGraph(fgsm_pgrGraph, psm->fgsm_pgrGraph);
}

CShaderModifier *CFloatGraphShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CFloatGraphShaderModifier::Apply(void) {
  if (fgsm_pgrGraph == nullptr) return;
  // Time drives the curve by its phase in the loop, but a named input without a loop is used as it
  // is: an input of 7 reads the curve at 7.
  fgsm_savfValue.value = fgsm_pgrGraph->Evaluate(shaGetModifierParameter(fgsm_idInputValue, fgsm_fLoopPeriod));
  shaSetArgumentOverride(fgsm_idSrc, fgsm_idDst, &fgsm_savfValue);
}

CString CFloatGraphShaderModifier::mdGetName(void) { return CString::PrintF("FGraph [%1]", fgsm_idDst.GetName()); }

// ---- Distance graph ----

CDistanceGraphShaderModifier::CDistanceGraphShaderModifier() : dgsm_pgrGraph(grNewGraph<CValueGraph>(0.0f)) {}
CDistanceGraphShaderModifier::~CDistanceGraphShaderModifier() { grDeleteGraph(dgsm_pgrGraph); }

CDataType *CDistanceGraphShaderModifier::mdGetDataType(void) const {
  return mdTypeOf<CDistanceGraphShaderModifier>();
}

void CDistanceGraphShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CDistanceGraphShaderModifier *psm = dynamic_cast<const CDistanceGraphShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  dgsm_idSrc = psm->dgsm_idSrc;
  dgsm_idDst = psm->dgsm_idDst;
  shaCopyOwnedGraph(dgsm_pgrGraph, psm->dgsm_pgrGraph);
}

CShaderModifier *CDistanceGraphShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CDistanceGraphShaderModifier::Apply(void) {
  if (dgsm_pgrGraph == nullptr) return;
  // The distance goes in unscaled and without a loop, so the curve is laid out in distance units:
  // an object 40 away reads it at 40.
  v_savfValue.value = dgsm_pgrGraph->Evaluate(shaGetObjectDistance());
  shaSetArgumentOverride(dgsm_idSrc, dgsm_idDst, &v_savfValue);
}

CString CDistanceGraphShaderModifier::mdGetName(void) {
  return CString::PrintF("Distance [%1]", dgsm_idDst.GetName());
}

// ---- Life duration ----

CLifeDurationShaderModifier::CLifeDurationShaderModifier() : ldsm_tmBirth(tim_tmCurrentTime) {}

CDataType *CLifeDurationShaderModifier::mdGetDataType(void) const { return mdTypeOf<CLifeDurationShaderModifier>(); }

void CLifeDurationShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CLifeDurationShaderModifier *psm = dynamic_cast<const CLifeDurationShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  ldsm_idSrc = psm->ldsm_idSrc;
  ldsm_idDst = psm->ldsm_idDst;
  // A clone carries on the age of its source: made at 10 s, cloned at 14 s and applied at 15 s, it
  // gives 5, not 1.
  ldsm_tmBirth = psm->ldsm_tmBirth;
}

CShaderModifier *CLifeDurationShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CLifeDurationShaderModifier::Apply(void) {
  // The times are subtracted before the conversion, so a small age keeps its precision when the
  // current time is large.
  ldsm_savfValue.value = timToSeconds(tim_tmCurrentTime - ldsm_tmBirth);
  shaSetArgumentOverride(ldsm_idSrc, ldsm_idDst, &ldsm_savfValue);
}

CString CLifeDurationShaderModifier::mdGetName(void) {
  return CString::PrintF("Life time [%1]", ldsm_idDst.GetName());
}
