// The grass shader and its arguments as reflected types.
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The class is fixed inside the macro, so it serves only the table below. The type is given as
// text and has to agree with the member's declaration in the header.
#define GRASS_ARG(member, strType, strDisplay, strId, strGroup) \
  MD_MEMBER(CGrassShaderArgs, member, strType).Display(strDisplay).Alias(strId).Group(strGroup)

// The quoted numbers are aliases and do not follow the table's order: the height fades, 113 and
// 114, stand before face forward, 112. Each number occurs once, and a new member needs one that is
// not taken.
constexpr SDeclMember _admGrassShaderArgs[] = {
  GRASS_ARG(sp_ptxDiffuse, "CShaderArgValTexture", "diffuse texture", "103", "Diffuse"),
  GRASS_ARG(sp_idDiffuseUVMap, "CShaderArgValUVMap", "diffuse uvmap", "104", "Diffuse"),
  GRASS_ARG(sp_fSwayStrength, "CShaderArgValFLOAT", "sway strength", "105", "Diffuse"),
  GRASS_ARG(sp_fMinSwayFreq, "CShaderArgValFLOAT", "min sway frequency", "106", "Diffuse"),
  GRASS_ARG(sp_fMaxSwayFreq, "CShaderArgValFLOAT", "max sway frequency", "107", "Diffuse"),
  GRASS_ARG(sp_fFadeOutStart, "CShaderArgValFLOAT", "fade out start", "108", "Diffuse"),
  GRASS_ARG(sp_fFadeOutEnd, "CShaderArgValFLOAT", "fade out end", "109", "Diffuse"),
  GRASS_ARG(sp_fFadeInStart, "CShaderArgValFLOAT", "fade in start", "110", "Diffuse"),
  GRASS_ARG(sp_fFadeInEnd, "CShaderArgValFLOAT", "fade in end", "111", "Diffuse"),
  GRASS_ARG(sp_fHeightFadeOutStart, "CShaderArgValFLOAT", "height fade out start", "113", "Diffuse"),
  GRASS_ARG(sp_fHeightFadeOutEnd, "CShaderArgValFLOAT", "height fade out end", "114", "Diffuse"),
  GRASS_ARG(sp_bFaceForward, "CShaderArgValBOOL", "face forward", "112", "Diffuse"),
  GRASS_ARG(sp_idColorMap, "CShaderArgValColorMap", "color map", "900", "Color arrays"),
  GRASS_ARG(sp_idAmbientMap, "CShaderArgValColorMap", "ambient map", "901", "Color arrays"),
};

// Base classes are named as text. The shader itself lists no members, since its settings live in
// the arguments class.
constexpr SDeclRecord _adrGrassShader[] = {
  mdStruct<CGrassShaderArgs>("CGrassShaderArgs").Base("CShaderCommonParams").Format(9).Members(_admGrassShaderArgs),
  mdStruct<CGrassShader>("CGrassShader").Base("CShader").Format(1),
};

}  // namespace

// Hands both records over as one block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "GrassShader", _adrGrassShader);
