// The cube-reflection shader and its arguments as reflected classes. Content
// stored under the classes' older names reads as them.

#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class name, so that a row gives only the member, its type, the shown name, the ID and
// the group.
#define CRSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CCubeReflectionShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// One row for each field the arguments class declares, in the order of the class; the inherited
// ones have no row, as the record below names their base. The type is given as text and has to
// agree with the field's declaration. IDs are unique but not in row order: the height map has "22"
// and the normal map, three rows later, "21". A new field needs a row with an ID no other row
// uses. Shown names may differ from the members: sp_fDetStrength appears as "detail roughness".
constexpr SDeclMember _admCubeReflectionShaderArgs[] = {
  CRSA_MEMBER(sp_vcolReflection, "CShaderArgValColor4f", "reflection color", "10", "Reflection"),
  CRSA_MEMBER(sp_ptxReflection, "CShaderArgValTexture", "reflection map", "11", "Reflection"),
  CRSA_MEMBER(sp_fReflBlur, "CShaderArgValFLOAT", "reflection blur", "13", "Reflection"),
  CRSA_MEMBER(sp_fFresnelTerm, "CShaderArgValFLOAT", "fresnel term", "14", "Reflection"),
  CRSA_MEMBER(sp_ptxHeight, "CShaderArgValTexture", "occlusion/height map", "22", "Normal"),
  CRSA_MEMBER(sp_fHeightBias, "CShaderArgValFLOAT", "height bias", "25", "Normal"),
  CRSA_MEMBER(sp_fHeightDepth, "CShaderArgValFLOAT", "depth attenuation", "26", "Normal"),
  CRSA_MEMBER(sp_ptxNormal, "CShaderArgValTexture", "normal map", "21", "Normal"),
  CRSA_MEMBER(sp_idNormalUVMap, "CShaderArgValUVMap", "normal uvmap", "23", "Normal"),
  CRSA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "24", "Normal"),
  CRSA_MEMBER(sp_fNormStretchU, "CShaderArgValFLOAT", "normal stretch U", "50", "Normal"),
  CRSA_MEMBER(sp_fNormStretchV, "CShaderArgValFLOAT", "normal stretch V", "51", "Normal"),
  CRSA_MEMBER(sp_fNormOffsetU, "CShaderArgValFLOAT", "normal offset U", "52", "Normal"),
  CRSA_MEMBER(sp_fNormOffsetV, "CShaderArgValFLOAT", "normal offset V", "53", "Normal"),
  CRSA_MEMBER(sp_fNormRotation, "CShaderArgValFLOAT", "normal rotation", "28", "Normal"),
  CRSA_MEMBER(sp_ptxDetail, "CShaderArgValTexture", "detail normalmap", "30", "Detail"),
  CRSA_MEMBER(sp_idDetailUVMap, "CShaderArgValUVMap", "detail uvmap", "31", "Detail"),
  CRSA_MEMBER(sp_fDetStrength, "CShaderArgValFLOAT", "detail roughness", "33", "Detail"),
  CRSA_MEMBER(sp_fDetStretchU, "CShaderArgValFLOAT", "detail stretch U", "60", "Detail"),
  CRSA_MEMBER(sp_fDetStretchV, "CShaderArgValFLOAT", "detail stretch V", "61", "Detail"),
  CRSA_MEMBER(sp_fDetOffsetU, "CShaderArgValFLOAT", "detail offset U", "62", "Detail"),
  CRSA_MEMBER(sp_fDetOffsetV, "CShaderArgValFLOAT", "detail offset V", "63", "Detail"),
  CRSA_MEMBER(sp_ptxGloss, "CShaderArgValTexture", "gloss mask", "41", "Gloss"),
  CRSA_MEMBER(sp_idGlossUVMap, "CShaderArgValUVMap", "gloss uvmap", "42", "Gloss"),
  CRSA_MEMBER(sp_fGlosStretchU, "CShaderArgValFLOAT", "gloss stretch U", "70", "Gloss"),
  CRSA_MEMBER(sp_fGlosStretchV, "CShaderArgValFLOAT", "gloss stretch V", "71", "Gloss"),
  CRSA_MEMBER(sp_fGlosOffsetU, "CShaderArgValFLOAT", "gloss offset U", "72", "Gloss"),
  CRSA_MEMBER(sp_fGlosOffsetV, "CShaderArgValFLOAT", "gloss offset V", "73", "Gloss"),
  CRSA_MEMBER(sp_fGlosRotation, "CShaderArgValFLOAT", "gloss rotation", "47", "Gloss"),
};

// Ties each class to its base, its format number and the older name it is still known by. The two
// format numbers are separate, 3 for the arguments and 1 for the shader. The shader's record lists
// no members because the class declares no data of its own. Removing a former name would cut off
// content stored under it.
constexpr SDeclRecord _adrCubeReflectionShader[] = {
  mdStruct<CCubeReflectionShaderArgs>("CCubeReflectionShaderArgs")
    .Base("CShaderCommonParams")
    .Format(3)
    .FormerName("CCubeReflectionArgs")
    .Members(_admCubeReflectionShaderArgs),
  mdStruct<CCubeReflectionShader>("CCubeReflectionShader").Base("CShader").Format(1).FormerName("CCubeReflection"),
};

}  // namespace

// Hands both records over as one block of the module "Shaders"; a class left out of the array is
// not declared by it.
MD_DECLARE_BLOCK("Shaders", "CubeReflection/CubeReflectionShader", _adrCubeReflectionShader);
