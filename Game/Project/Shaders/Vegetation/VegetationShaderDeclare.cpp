// The vegetation shader and its arguments as reflected types: stored
// surfaces name the members by their identifiers, modifiers by their
// display names.
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Builds one entry of the member table, always in the group "Diffuse". strType repeats the
// member's type from the header by hand and has to follow it when it changes.
#define VEGETATION_ARG(member, strType, strDisplay, strId) \
  MD_MEMBER(CVegetationShaderArgs, member, strType).Display(strDisplay).Alias(strId).Group("Diffuse")

// The identifiers are in no order, but each occurs once. Since stored surfaces find members by
// them, changing one cuts the member off from values already stored, and a new member needs a
// number not used here. The display names matter in the same way to modifiers. One tempo, "105",
// drives both the branches and the leaf edges, which differ only in strength.
constexpr SDeclMember _admVegetationShaderArgs[] = {
  VEGETATION_ARG(sp_ptxDiffuse, "CShaderArgValTexture", "diffuse texture", "103"),
  VEGETATION_ARG(sp_ptxTranslucency, "CShaderArgValTexture", "translucency texture", "110"),
  VEGETATION_ARG(sp_ptxNormal, "CShaderArgValTexture", "normal map texture", "114"),
  VEGETATION_ARG(sp_idUVMap, "CShaderArgValUVMap", "uvmap", "104"),
  VEGETATION_ARG(sp_colDiffuse, "CShaderArgValCOLOR", "diffuse color", "120"),
  VEGETATION_ARG(sp_colSpecularity, "CShaderArgValCOLOR", "specularity color", "113"),
  VEGETATION_ARG(sp_fSpecularityPower, "CShaderArgValFLOAT", "specularity strength", "115"),
  VEGETATION_ARG(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "203"),
  VEGETATION_ARG(sp_colLeavesTranslucency, "CShaderArgValCOLOR", "translucency color", "112"),
  VEGETATION_ARG(sp_fAmbientOcclusionInfluence, "CShaderArgValFLOAT", "ambient occlusion influence", "111"),
  VEGETATION_ARG(sp_fTreeSwaySpeed, "CShaderArgValFLOAT", "tree sway tempo", "109"),
  VEGETATION_ARG(sp_fTreeSwayStrength, "CShaderArgValFLOAT", "tree sway strength", "106"),
  VEGETATION_ARG(sp_fBranchSwaySpeed, "CShaderArgValFLOAT", "branch/edge sway tempo", "105"),
  VEGETATION_ARG(sp_fBranchSwayStrength, "CShaderArgValFLOAT", "branch sway strength", "107"),
  VEGETATION_ARG(sp_fEdgeSwayStrength, "CShaderArgValFLOAT", "edge sway strength", "108"),
};

// The members belong to the arguments, so the shader's own record names only its base and format.
constexpr SDeclRecord _adrVegetationShader[] = {
  mdStruct<CVegetationShaderArgs>("CVegetationShaderArgs").Base("CShaderCommonParams").Format(12)
    .Members(_admVegetationShaderArgs),
  mdStruct<CVegetationShader>("CVegetationShader").Base("CShader").Format(1),
};

}  // namespace

// The tables above are local to this file; this line is where they leave it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "VegetationShader", _adrVegetationShader);
