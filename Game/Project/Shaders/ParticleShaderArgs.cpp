/*
 * Gives the particle shader's arguments their defaults, copies them between argument sets and has
 * Validate, inherited from the base, run after a read or a change. The four softness and texture
 * members without an initialiser here start as their own types construct them.
 */
#include "Game/Project/Shaders/ParticleShaderArgs.h"

CParticleShaderArgs::CParticleShaderArgs()
  : sp_colShade(0xFF7F7F7FUL), sp_colIllumination(Color3f(0, 0, 0)),
    sp_idDiffuseUVMap(IDENT::FromString("Texture")), sp_idColorMap(IDENT::FromString("Colors")),
    sp_idIlluminationMap(IDENT::FromString("Illumination")) {}

CDataType *CParticleShaderArgs::mdGetDataType(void) const { return mdTypeOf<CParticleShaderArgs>(); }

void CParticleShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  // A set that is not of this class fails the cast and leaves this one wholly untouched, common
  // parameters included, because the test comes before the base copy.
  const CParticleShaderArgs *ppsa = dynamic_cast<const CParticleShaderArgs *>(&saOther);
  if (ppsa == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colShade.CopyFrom(ppsa->sp_colShade);
  sp_colIllumination.CopyFrom(ppsa->sp_colIllumination);
  sp_ptxDiffuse.CopyFrom(ppsa->sp_ptxDiffuse);
  sp_idDiffuseUVMap.CopyFrom(ppsa->sp_idDiffuseUVMap);
  sp_fDepthSoftness.CopyFrom(ppsa->sp_fDepthSoftness);
  sp_fNearSoftness.CopyFrom(ppsa->sp_fNearSoftness);
  sp_idColorMap.CopyFrom(ppsa->sp_idColorMap);
  sp_idIlluminationMap.CopyFrom(ppsa->sp_idIlluminationMap);
}

CShaderArgs *CParticleShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CParticleShaderArgs::mdPostRead(void) { Validate(); }
void CParticleShaderArgs::mdPostChange(void) { Validate(); }
