#pragma once
// Modifiers that write one FLOAT: a curve read over time or a named input,
// a curve read over the object's distance from the viewer, and the seconds
// since the modifier was made.

#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CGraph;

class CFloatGraphShaderModifier : public CShaderModifier {
public:
  IDENT fgsm_idSrc;
  IDENT fgsm_idDst;
  IDENT fgsm_idInputValue;
  CGraph *fgsm_pgrGraph = nullptr;      // owned, or null
  FLOAT fgsm_fLoopPeriod = 0.0f;
  CShaderArgValFLOAT fgsm_savfValue;    // output, remade at each Apply

  // The curve is a single value of 0.
  CFloatGraphShaderModifier();
  CFloatGraphShaderModifier(const CFloatGraphShaderModifier &) = delete;
  CFloatGraphShaderModifier &operator=(const CFloatGraphShaderModifier &) = delete;
  ~CFloatGraphShaderModifier() override;

  CDataType *mdGetDataType(void) const override;
  // Takes a copy of the other's curve of its own.
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // Nothing without a curve.
  void Apply(void) override;
  // "FGraph [destination]".
  CString mdGetName(void) override;
};

class CDistanceGraphShaderModifier : public CShaderModifier {
public:
  IDENT dgsm_idSrc;
  IDENT dgsm_idDst;
  CGraph *dgsm_pgrGraph = nullptr;      // owned, or null
  CShaderArgValFLOAT v_savfValue;       // output, remade at each Apply

  CDistanceGraphShaderModifier();
  CDistanceGraphShaderModifier(const CDistanceGraphShaderModifier &) = delete;
  CDistanceGraphShaderModifier &operator=(const CDistanceGraphShaderModifier &) = delete;
  ~CDistanceGraphShaderModifier() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // Nothing without a curve.
  void Apply(void) override;
  // "Distance [destination]".
  CString mdGetName(void) override;
};

class CLifeDurationShaderModifier : public CShaderModifier {
public:
  IDENT ldsm_idSrc;
  IDENT ldsm_idDst;
  Time ldsm_tmBirth;                    // the current time when made
  CShaderArgValFLOAT ldsm_savfValue;    // output, remade at each Apply

  CLifeDurationShaderModifier();
  CLifeDurationShaderModifier(const CLifeDurationShaderModifier &) = delete;
  CLifeDurationShaderModifier &operator=(const CLifeDurationShaderModifier &) = delete;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  void Apply(void) override;
  // "Life time [destination]".
  CString mdGetName(void) override;
};
