#pragma once
// Modifiers that write the colour of a gradient read over time or at a
// named input: a packed colour, or four floats.

#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Text/Ident.h"

class CGradientShaderModifier : public CShaderModifier {
public:
  IDENT gsm_idSrc;
  IDENT gsm_idDst;
  IDENT gsm_idInputValue;
  CGradient gsm_gradGradient;           // one white point at 0
  FLOAT gsm_fLoopPeriod = 0.0f;
  CShaderArgValCOLOR gsm_savcColor;     // output, remade at each Apply

  CGradientShaderModifier() = default;
  CGradientShaderModifier(const CGradientShaderModifier &) = delete;
  CGradientShaderModifier &operator=(const CGradientShaderModifier &) = delete;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  void Apply(void) override;
  // "Gradient shader".
  CString mdGetName(void) override;
};

class CGradientShaderModifier4f : public CShaderModifier {
public:
  IDENT gsm_idSrc;
  IDENT gsm_idDst;
  IDENT gsm_idInputValue;
  CGradient4f gsm_gradGradient;         // one key at 0: (0, 0, 0, 1)
  FLOAT gsm_fLoopPeriod = 0.0f;
  CShaderArgValColor4f gsm_savcColor;   // output, remade at each Apply

  CGradientShaderModifier4f();
  CGradientShaderModifier4f(const CGradientShaderModifier4f &) = delete;
  CGradientShaderModifier4f &operator=(const CGradientShaderModifier4f &) = delete;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  void Apply(void) override;
  // "Gradient shader".
  CString mdGetName(void) override;
};
