/*
 * Implements the shared part of the modifiers, which is a platform mask and a serial that feeds
 * the CRC, and the list that owns them. A modifier belongs to the list from Add until
 * RemoveAndDelete or Clear deletes it.
 */
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CShaderModifier::CShaderModifier() : sm_ulSerial(shaNewObjectSerial()) {}
// A copy takes the platforms but draws its own serial, so the two objects fold different numbers
// into a CRC.
CShaderModifier::CShaderModifier(const CShaderModifier &other)
  : CObject(), sm_ulPlatforms(other.sm_ulPlatforms), sm_ulSerial(shaNewObjectSerial()) {}
CShaderModifier &CShaderModifier::operator=(const CShaderModifier &other) {
  // The serial stays, because it numbers the object and not its settings.
  sm_ulPlatforms = other.sm_ulPlatforms;
  return *this;
}

void CShaderModifier::UpdateForInstance(CModelInstance *, const Matrix34f &) {}
CString CShaderModifier::mdGetName(void) { return CString(); }
void CShaderModifier::UpdateCRC(ULONG &ulCRC) const { shaFoldCRC(ulCRC, sm_ulSerial); }

CShaderModifierList::CShaderModifierList() { sml_csmModifiers.SetAllocationStep(16); }
CShaderModifierList::~CShaderModifierList() { Clear(); }

INDEX CShaderModifierList::Add(CShaderModifier *psm) { return sml_csmModifiers.Add(psm); }

BOOL CShaderModifierList::RemoveAndDelete(CShaderModifier *psm) {
  // A modifier held elsewhere must not be deleted here, so membership is checked before anything
  // changes.
  if (psm == nullptr || !sml_csmModifiers.Contains(psm)) return FALSE;
  sml_csmModifiers.RemoveKeepOrder(psm);
  obDeleteObject(psm);
  return TRUE;
}

void CShaderModifierList::Clear(void) {
  for (INDEX i = 0; i < sml_csmModifiers.Count(); i++) obDeleteObject(sml_csmModifiers[i]);
  sml_csmModifiers.Clear();
}
