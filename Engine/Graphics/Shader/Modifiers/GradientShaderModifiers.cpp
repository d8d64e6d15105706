/*
 * Reads a gradient at one parameter and sets the colour found as an override under the destination
 * name. The parameter comes from shaGetModifierParameter, so a named input replaces the current
 * time and a positive loop period wraps it. Packed and four-float colours take the same path in
 * two separate classes, and Clone reaches their shared copy template through CopyFrom.
 */
#include "Engine/Graphics/Shader/Modifiers/GradientShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierInputs.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"

namespace {
// What the two gradient kinds copy alike; only the gradient's type differs.
template<class T> void CopyGradientModifier(T &smDest, const T &smSource) {
  // The base assignment is called by name because both kinds delete their own. The output colour
  // is left out, as the next Apply remakes it.
  smDest.CShaderModifier::operator=(smSource);
  smDest.gsm_idSrc = smSource.gsm_idSrc;
  smDest.gsm_idDst = smSource.gsm_idDst;
  smDest.gsm_fLoopPeriod = smSource.gsm_fLoopPeriod;
  smDest.gsm_gradGradient = smSource.gsm_gradGradient;
  smDest.gsm_idInputValue = smSource.gsm_idInputValue;
}
}  // namespace

// ---- Packed colours ----

CDataType *CGradientShaderModifier::mdGetDataType(void) const { return mdTypeOf<CGradientShaderModifier>(); }

void CGradientShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CGradientShaderModifier *psm = dynamic_cast<const CGradientShaderModifier *>(&smOther);
  if (psm != nullptr && psm != this) CopyGradientModifier(*this, *psm);
}

CShaderModifier *CGradientShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CGradientShaderModifier::Apply(void) {
  // With no input name and the default period of 0 the parameter stays 0 and the colour stands
  // still; with a period of 4, a time of 5 seconds reads the gradient at 0.25.
  gsm_savcColor.value = gsm_gradGradient.GetColorAt(shaGetModifierParameter(gsm_idInputValue, gsm_fLoopPeriod));
  shaSetArgumentOverride(gsm_idSrc, gsm_idDst, &gsm_savcColor);
}

CString CGradientShaderModifier::mdGetName(void) { return CString("Gradient shader"); }

// ---- Four-float colours ----

CGradientShaderModifier4f::CGradientShaderModifier4f() : gsm_gradGradient(0.0f, 0.0f, 0.0f, 1.0f) {}

CDataType *CGradientShaderModifier4f::mdGetDataType(void) const { return mdTypeOf<CGradientShaderModifier4f>(); }

void CGradientShaderModifier4f::CopyFrom(const CShaderModifier &smOther) {
  // A packed-colour gradient fails this cast, as neither class derives from the other, and nothing
  // is copied.
  const CGradientShaderModifier4f *psm = dynamic_cast<const CGradientShaderModifier4f *>(&smOther);
  if (psm != nullptr && psm != this) CopyGradientModifier(*this, *psm);
}

CShaderModifier *CGradientShaderModifier4f::Clone(void) const { return shaCloneModifierOf(*this); }

void CGradientShaderModifier4f::Apply(void) {
  gsm_savcColor.value = gsm_gradGradient.GetColor4fAt(shaGetModifierParameter(gsm_idInputValue, gsm_fLoopPeriod));
  shaSetArgumentOverride(gsm_idSrc, gsm_idDst, &gsm_savcColor);
}

CString CGradientShaderModifier4f::mdGetName(void) { return CString("Gradient shader"); }
