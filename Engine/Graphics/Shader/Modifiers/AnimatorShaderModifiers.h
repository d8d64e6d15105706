#pragma once
// Modifiers driven by animation: the current value of a shared animator,
// and the offsets and stretches that walk a texture through the frames of
// an atlas laid out in rows.

#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"

class CGenericAnimator;

class CGenericAnimatorShaderModifier : public CShaderModifier {
public:
  IDENT gasm_idSrc;
  IDENT gasm_idDst;
  Ptr<CGenericAnimator> gasm_pgaGenericAnimator;  // shared
  CShaderArgValFLOAT gasm_savfValue;              // output, remade at each Apply

  CGenericAnimatorShaderModifier();
  CGenericAnimatorShaderModifier(const CGenericAnimatorShaderModifier &) = delete;
  CGenericAnimatorShaderModifier &operator=(const CGenericAnimatorShaderModifier &) = delete;
  ~CGenericAnimatorShaderModifier() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // Nothing without an animator.
  void Apply(void) override;
  // "Generic animator [destination]".
  CString mdGetName(void) override;
};

class CTextureAnimatorModifier : public CShaderModifier {
public:
  IDENT tam_idOffsetU;
  IDENT tam_idOffsetV;
  IDENT tam_idStretchU;
  IDENT tam_idStretchV;
  INDEX tam_ctFrames = 16;
  INDEX tam_ctFramesX = 4;
  INDEX tam_ctFramesY = 4;
  FLOAT tam_fLoopPeriod = 1.0f;
  BOOL tam_bRandomizeAnimation = TRUE;
  CShaderArgValFLOAT tam_savfOffsetU;   // outputs, remade at each Apply
  CShaderArgValFLOAT tam_savfOffsetV;
  CShaderArgValFLOAT tam_savfStretchU;
  CShaderArgValFLOAT tam_savfStretchV;

  // Writes "base offset U", "base offset V", "base stretch U" and
  // "base stretch V".
  CTextureAnimatorModifier();
  CTextureAnimatorModifier(const CTextureAnimatorModifier &) = delete;
  CTextureAnimatorModifier &operator=(const CTextureAnimatorModifier &) = delete;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // Content may give counts below 1: columns and rows below 1 count as 1,
  // frames below 1 as 0, so no count ever divides by zero.
  void Apply(void) override;
  // "Texture animator".
  CString mdGetName(void) override;
};
