// The plain shader and its arguments as reflected types: stored surfaces
// name the members by their identifiers, modifiers by their display names.
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The macro fixes the class and the group for every entry, so an entry gives only what differs.
// The last argument is the identifier under which stored surfaces name the member; changing it
// would cut existing data off from its member.
#define PLAIN_ARG(member, strType, strDisplay, strId) \
  MD_MEMBER(CPlainShaderArgs, member, strType).Display(strDisplay).Alias(strId).Group("Base")

// Identifiers are independent of the order here and have gaps, so a new member needs an unused
// one. A member left out of this table is not declared by it.
constexpr SDeclMember _admPlainShaderArgs[] = {
  PLAIN_ARG(sp_colBase, "CShaderArgValCOLOR", "base color", "100"),
  PLAIN_ARG(sp_ptxBase, "CShaderArgValTexture", "base texture", "103"),
  PLAIN_ARG(sp_idBaseUVMap, "CShaderArgValUVMap", "base uvmap", "104"),
  PLAIN_ARG(sp_fBaseStretchU, "CShaderArgValFLOAT", "base stretch U", "105"),
  PLAIN_ARG(sp_fBaseStretchV, "CShaderArgValFLOAT", "base stretch V", "106"),
  PLAIN_ARG(sp_fBaseOffsetU, "CShaderArgValFLOAT", "base offset U", "107"),
  PLAIN_ARG(sp_fBaseOffsetV, "CShaderArgValFLOAT", "base offset V", "108"),
  PLAIN_ARG(sp_fBaseRotation, "CShaderArgValFLOAT", "base rotation", "109"),
  PLAIN_ARG(sp_fDepthSoftness, "CShaderArgValFLOAT", "depth softness", "110"),
  PLAIN_ARG(sp_fNearSoftness, "CShaderArgValFLOAT", "near softness", "111"),
  PLAIN_ARG(sp_bFaceForward, "CShaderArgValBOOL", "face-forward", "200"),
  PLAIN_ARG(sp_vcolIlluminate, "CShaderArgValColor3f", "illumination", "601"),
  PLAIN_ARG(sp_idColorMap, "CShaderArgValColorMap", "color map", "900"),
  PLAIN_ARG(sp_idIllumMap, "CShaderArgValColorMap", "illumination map", "901"),
};

// The format number belongs to the class whose record it is in, and the two differ: 10 for the
// arguments, 1 for the shader.
constexpr SDeclRecord _adrPlainShader[] = {
  mdStruct<CPlainShaderArgs>("CPlainShaderArgs").Base("CShaderCommonParams").Format(10).Members(_admPlainShaderArgs),
  mdStruct<CPlainShader>("CPlainShader").Base("CShader").Format(1),
};

}  // namespace

// The tables are local to this unit, and this block is what hands them on.
MD_DECLARE_BLOCK("Shaders", "Plain", _adrPlainShader);
