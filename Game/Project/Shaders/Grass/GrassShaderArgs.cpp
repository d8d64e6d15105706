/*
 * Holds the values of a grass material and keeps them usable: defaults are set on construction,
 * and validation runs after the object is read or changed. Copying goes member by member after the
 * shared parameters, so a new argument has to be added to that list or copies will lack it.
 */
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"

// The start and end of each default fade differ, as with 10000 and 10010, so no fade has a range
// of zero.
CGrassShaderArgs::CGrassShaderArgs()
  : sp_fSwayStrength(1.0f), sp_fMinSwayFreq(1.0f), sp_fMaxSwayFreq(16.0f), sp_fFadeOutStart(10000.0f),
    sp_fFadeOutEnd(10010.0f), sp_fFadeInStart(0.0f), sp_fFadeInEnd(0.0001f), sp_fHeightFadeOutStart(10000.0f),
    sp_fHeightFadeOutEnd(10010.0f) {}

CDataType *CGrassShaderArgs::mdGetDataType(void) const { return mdTypeOf<CGrassShaderArgs>(); }

void CGrassShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CGrassShaderArgs *pgsa = dynamic_cast<const CGrassShaderArgs *>(&saOther);
  // Arguments of another class leave this object wholly unchanged, the shared parameters included.
  if (pgsa == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_ptxDiffuse.CopyFrom(pgsa->sp_ptxDiffuse);
  sp_idDiffuseUVMap.CopyFrom(pgsa->sp_idDiffuseUVMap);
  sp_fSwayStrength.CopyFrom(pgsa->sp_fSwayStrength);
  sp_fMinSwayFreq.CopyFrom(pgsa->sp_fMinSwayFreq);
  sp_fMaxSwayFreq.CopyFrom(pgsa->sp_fMaxSwayFreq);
  sp_fFadeOutStart.CopyFrom(pgsa->sp_fFadeOutStart);
  sp_fFadeOutEnd.CopyFrom(pgsa->sp_fFadeOutEnd);
  sp_fFadeInStart.CopyFrom(pgsa->sp_fFadeInStart);
  sp_fFadeInEnd.CopyFrom(pgsa->sp_fFadeInEnd);
  sp_fHeightFadeOutStart.CopyFrom(pgsa->sp_fHeightFadeOutStart);
  sp_fHeightFadeOutEnd.CopyFrom(pgsa->sp_fHeightFadeOutEnd);
  sp_bFaceForward.CopyFrom(pgsa->sp_bFaceForward);
  sp_idColorMap.CopyFrom(pgsa->sp_idColorMap);
  sp_idAmbientMap.CopyFrom(pgsa->sp_idAmbientMap);
}

void CGrassShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  shaCheckUVMap(this, "Grass", sp_ptxDiffuse.value.Get(), sp_idDiffuseUVMap.value, "diffuse uvmap", ctUVMaps,
                aidUVMaps);
}

CShaderArgs *CGrassShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CGrassShaderArgs::mdPostRead(void) { Validate(); }
void CGrassShaderArgs::mdPostChange(void) { Validate(); }
