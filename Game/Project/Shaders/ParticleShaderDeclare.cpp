// The particle shader and its arguments as reflected types.
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Builds one entry of the member table. strType repeats by hand the type that the header gives the
// member, so the two are changed together.
#define PARTICLE_ARG(member, strType, strDisplay, strId, strGroup) \
  MD_MEMBER(CParticleShaderArgs, member, strType).Display(strDisplay).Alias(strId).Group(strGroup)

// Identifiers 100 to 105 go to the surface's own arguments, 900 and 901 to the names of the two
// colour arrays, which form a group of their own. No identifier occurs twice, and a new member
// needs an unused one.
constexpr SDeclMember _admParticleShaderArgs[] = {
  PARTICLE_ARG(sp_colShade, "CShaderArgValCOLOR", "shade color", "100", "Diffuse"),
  PARTICLE_ARG(sp_colIllumination, "CShaderArgValColor3f", "illumination", "101", "Diffuse"),
  PARTICLE_ARG(sp_ptxDiffuse, "CShaderArgValTexture", "diffuse texture", "102", "Diffuse"),
  PARTICLE_ARG(sp_idDiffuseUVMap, "CShaderArgValUVMap", "diffuse uvmap", "103", "Diffuse"),
  PARTICLE_ARG(sp_fDepthSoftness, "CShaderArgValFLOAT", "depth softness", "104", "Diffuse"),
  PARTICLE_ARG(sp_fNearSoftness, "CShaderArgValFLOAT", "near softness", "105", "Diffuse"),
  PARTICLE_ARG(sp_idColorMap, "CShaderArgValColorMap", "color map", "900", "Color array"),
  PARTICLE_ARG(sp_idIlluminationMap, "CShaderArgValColorMap", "illumination map", "901", "Color array"),
};

// The argument record lists only what the class adds to its base; the shader record has no members
// to list.
constexpr SDeclRecord _adrParticleShader[] = {
  mdStruct<CParticleShaderArgs>("CParticleShaderArgs").Base("CShaderCommonParams").Format(2)
    .Members(_admParticleShaderArgs),
  mdStruct<CParticleShader>("CParticleShader").Base("CShader").Format(1),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "ParticleShader", _adrParticleShader);
