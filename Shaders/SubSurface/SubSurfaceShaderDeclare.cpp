// The sub-surface shader and its arguments as reflected classes: stored in
// content, edited and addressed by modifiers through their display names.

#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the argument class for the table below, so a row gives only the member, its kind, its
// display name, its identifier and its group.
#define SSSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CSubSurfaceShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// One row for each member the argument class itself declares. The kind string repeats the member's
// type in the header, so changing a type means changing both. Identifiers are unique across the
// table but do not follow the row order: "42" comes first, and "gloss stretch U" has "77" while
// the V row has "73". Display names can differ from member names: sp_fDetStrength appears as
// "detail roughness" and sp_ptxHemo as "sub texture". Modifiers address members by these names, so
// renaming one cuts off whatever refers to the old name.
constexpr SDeclMember _admSubSurfaceShaderArgs[] = {
  SSSA_MEMBER(sp_colSpecular, "CShaderArgValCOLOR", "specularity", "42", "Base"),
  SSSA_MEMBER(sp_fRoughness, "CShaderArgValFLOAT", "roughness", "70", "Base"),
  SSSA_MEMBER(sp_fScattering, "CShaderArgValFLOAT", "scattering", "72", "Base"),
  SSSA_MEMBER(sp_colBase, "CShaderArgValCOLOR", "base color", "10", "Layers"),
  SSSA_MEMBER(sp_ptxBase, "CShaderArgValTexture", "base texture", "12", "Layers"),
  SSSA_MEMBER(sp_colHemo, "CShaderArgValCOLOR", "sub color", "63", "Layers"),
  SSSA_MEMBER(sp_ptxHemo, "CShaderArgValTexture", "sub texture", "61", "Layers"),
  SSSA_MEMBER(sp_idTexUVMap, "CShaderArgValUVMap", "tex uvmap", "13", "Layers"),
  SSSA_MEMBER(sp_fTexStretchU, "CShaderArgValFLOAT", "tex stretch U", "14", "Layers"),
  SSSA_MEMBER(sp_fTexStretchV, "CShaderArgValFLOAT", "tex stretch V", "15", "Layers"),
  SSSA_MEMBER(sp_fTexOffsetU, "CShaderArgValFLOAT", "tex offset U", "16", "Layers"),
  SSSA_MEMBER(sp_fTexOffsetV, "CShaderArgValFLOAT", "tex offset V", "17", "Layers"),
  SSSA_MEMBER(sp_fTexRotation, "CShaderArgValFLOAT", "tex rotation", "18", "Layers"),
  SSSA_MEMBER(sp_ptxNormal, "CShaderArgValTexture", "normal map", "20", "Normal"),
  SSSA_MEMBER(sp_idNormalUVMap, "CShaderArgValUVMap", "normal uvmap", "21", "Normal"),
  SSSA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "27", "Normal"),
  SSSA_MEMBER(sp_fNormStretchU, "CShaderArgValFLOAT", "normal stretch U", "22", "Normal"),
  SSSA_MEMBER(sp_fNormStretchV, "CShaderArgValFLOAT", "normal stretch V", "23", "Normal"),
  SSSA_MEMBER(sp_fNormOffsetU, "CShaderArgValFLOAT", "normal offset U", "24", "Normal"),
  SSSA_MEMBER(sp_fNormOffsetV, "CShaderArgValFLOAT", "normal offset V", "25", "Normal"),
  SSSA_MEMBER(sp_fNormRotation, "CShaderArgValFLOAT", "normal rotation", "26", "Normal"),
  SSSA_MEMBER(sp_ptxDetail, "CShaderArgValTexture", "detail normalmap", "30", "Detail"),
  SSSA_MEMBER(sp_idDetailUVMap, "CShaderArgValUVMap", "detail uvmap", "31", "Detail"),
  SSSA_MEMBER(sp_fDetStrength, "CShaderArgValFLOAT", "detail roughness", "36", "Detail"),
  SSSA_MEMBER(sp_fDetStretchU, "CShaderArgValFLOAT", "detail stretch U", "32", "Detail"),
  SSSA_MEMBER(sp_fDetStretchV, "CShaderArgValFLOAT", "detail stretch V", "33", "Detail"),
  SSSA_MEMBER(sp_fDetOffsetU, "CShaderArgValFLOAT", "detail offset U", "34", "Detail"),
  SSSA_MEMBER(sp_fDetOffsetV, "CShaderArgValFLOAT", "detail offset V", "35", "Detail"),
  SSSA_MEMBER(sp_vcolReflection, "CShaderArgValColor3f", "reflectivity", "40", "Reflection"),
  SSSA_MEMBER(sp_fReflBumpAtt, "CShaderArgValFLOAT", "reflection roughness", "47", "Reflection"),
  SSSA_MEMBER(sp_ptxGloss, "CShaderArgValTexture", "gloss mask", "44", "Gloss"),
  SSSA_MEMBER(sp_idGlossUVMap, "CShaderArgValUVMap", "gloss uvmap", "71", "Gloss"),
  SSSA_MEMBER(sp_fGlosStretchU, "CShaderArgValFLOAT", "gloss stretch U", "77", "Gloss"),
  SSSA_MEMBER(sp_fGlosStretchV, "CShaderArgValFLOAT", "gloss stretch V", "73", "Gloss"),
  SSSA_MEMBER(sp_fGlosOffsetU, "CShaderArgValFLOAT", "gloss offset U", "74", "Gloss"),
  SSSA_MEMBER(sp_fGlosOffsetV, "CShaderArgValFLOAT", "gloss offset V", "75", "Gloss"),
  SSSA_MEMBER(sp_fGlosRotation, "CShaderArgValFLOAT", "gloss rotation", "76", "Gloss"),
};

// The base strings repeat the C++ inheritance and have to stay in step with it. The shader record
// lists no members, as the shader class has none of its own: what varies between surfaces lives in
// the arguments. Each record carries its own format number, 28 for the arguments and 1 for the
// shader.
constexpr SDeclRecord _adrSubSurfaceShader[] = {
  mdStruct<CSubSurfaceShaderArgs>("CSubSurfaceShaderArgs")
    .Base("CShaderCommonParams")
    .Format(28)
    .Members(_admSubSurfaceShaderArgs),
  mdStruct<CSubSurfaceShader>("CSubSurfaceShader").Base("CShader").Format(1),
};

}  // namespace

// Hands over both records under the module's and the block's name. The tables above have internal
// linkage, so this line is their one way out of the file.
MD_DECLARE_BLOCK("Shaders", "SubSurface/SubSurfaceShader", _adrSubSurfaceShader);
