#pragma once
// Writes one owned value under a destination name, or renames an outer
// modifier's override from the source name to the destination.

#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Base/Text/Ident.h"

class CShaderArgumentValue;

class CConstantShaderModifier : public CShaderModifier {
public:
  IDENT csm_idSrc;
  IDENT csm_idDst;
  CShaderArgumentValue *csm_psav = nullptr;  // owned, or null

  CConstantShaderModifier() = default;
  CConstantShaderModifier(const CConstantShaderModifier &) = delete;
  CConstantShaderModifier &operator=(const CConstantShaderModifier &) = delete;
  // Deletes the value.
  ~CConstantShaderModifier() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // Nothing without a value.
  void Apply(void) override;
  // "Constant [destination]".
  CString mdGetName(void) override;
  // The value's CRC; nothing without a value.
  void UpdateCRC(ULONG &ulCRC) const override;
};
