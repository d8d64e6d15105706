/*
 * Sets one owned argument value as an override each time Apply runs, while copies made through
 * Clone and CopyFrom hold a value of their own, so that deleting one modifier leaves the other's
 * value alone.
 */
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"

CConstantShaderModifier::~CConstantShaderModifier() { obDeleteObject(csm_psav); }

CDataType *CConstantShaderModifier::mdGetDataType(void) const { return mdTypeOf<CConstantShaderModifier>(); }

// A modifier of another kind casts to null and leaves this one unchanged. Copying from itself must
// stop too, since the old value is deleted before the source's is cloned.
void CConstantShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CConstantShaderModifier *psm = dynamic_cast<const CConstantShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  csm_idSrc = psm->csm_idSrc;
  csm_idDst = psm->csm_idDst;
  obDeleteObject(csm_psav);
  csm_psav = psm->csm_psav != nullptr ? psm->csm_psav->Clone() : nullptr;
}

CShaderModifier *CConstantShaderModifier::Clone(void) const {
  return shaCloneModifierOf(*this);
}

void CConstantShaderModifier::Apply(void) {
  if (csm_psav == nullptr) return;
  shaSetArgumentOverride(csm_idSrc, csm_idDst, csm_psav);
}

CString CConstantShaderModifier::mdGetName(void) { return CString::PrintF("Constant [%1]", csm_idDst.GetName()); }

void CConstantShaderModifier::UpdateCRC(ULONG &ulCRC) const {
  if (csm_psav != nullptr) csm_psav->UpdateCRC(ulCRC);
}
