// The standard shader's arguments as a reflected class: stored in content,
// edited and addressed by modifiers through their display names.

#include "Shaders/Standard/StandardShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgsStoredFormat.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Members the editor shows as shader arguments.
constexpr ULONG ulStandardArgFlag = 0x40UL;

// Fixes the class and adds the editor flag, so that a row names only what differs. Kind is the
// member's type written out as text and has to agree with the type the member is declared with in
// StandardShaderArgs.h; when a member's type changes there, its row here must follow.
#define SSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CStandardShaderArgs, Member, Kind, strDisplay, strID, strGroup).Flags(ulStandardArgFlag)

// Each row ties a member to its display name, its ID and its editor group. Each ID occurs once,
// but IDs follow neither the order of the rows nor the groups: "fresnel term" has 500 within
// "Base", while 501 to 507 belong to "Gloss". A new row therefore needs an ID checked against the
// whole table. Modifiers find a member by its display name, so renaming one cuts off those that
// use the old name. The last row uses SHA_ARG_MEMBER directly, so "color map" does not get the
// editor flag from this table.
constexpr SDeclMember _admStandardShaderArgs[] = {
  SSA_MEMBER(sp_colBase, "CShaderArgValCOLOR", "base color", "100", "Base"),
  SSA_MEMBER(sp_fBaseColorizer, "CShaderArgValFLOAT", "colorize mask strength", "111", "Base"),
  SSA_MEMBER(sp_fBaseSpec, "CShaderArgValFLOAT", "base specularity", "101", "Base"),
  SSA_MEMBER(sp_fFresnel, "CShaderArgValFLOAT", "fresnel term", "500", "Base"),
  SSA_MEMBER(sp_iSmoothAngle, "CShaderArgValSLONG", "edge smoothing angle", "510", "Base"),
  SSA_MEMBER(sp_ptxBase, "CShaderArgValTexture", "base texture", "103", "Base"),
  SSA_MEMBER(sp_idBaseUVMap, "CShaderArgValUVMap", "base uvmap", "104", "Base"),
  SSA_MEMBER(sp_fBaseStretchU, "CShaderArgValFLOAT", "base stretch U", "105", "Base"),
  SSA_MEMBER(sp_fBaseStretchV, "CShaderArgValFLOAT", "base stretch V", "106", "Base"),
  SSA_MEMBER(sp_fBaseOffsetU, "CShaderArgValFLOAT", "base offset U", "107", "Base"),
  SSA_MEMBER(sp_fBaseOffsetV, "CShaderArgValFLOAT", "base offset V", "108", "Base"),
  SSA_MEMBER(sp_fBaseRotation, "CShaderArgValFLOAT", "base rotation", "109", "Base"),
  SSA_MEMBER(sp_colCoat, "CShaderArgValCOLOR", "coating color", "401", "Coating"),
  SSA_MEMBER(sp_fCoatSpec, "CShaderArgValFLOAT", "coating specularity", "402", "Coating"),
  SSA_MEMBER(sp_ptxGloss, "CShaderArgValTexture", "gloss mask", "501", "Gloss"),
  SSA_MEMBER(sp_idGlossUVMap, "CShaderArgValUVMap", "gloss uvmap", "502", "Gloss"),
  SSA_MEMBER(sp_fGlosStretchU, "CShaderArgValFLOAT", "gloss stretch U", "503", "Gloss"),
  SSA_MEMBER(sp_fGlosStretchV, "CShaderArgValFLOAT", "gloss stretch V", "504", "Gloss"),
  SSA_MEMBER(sp_fGlosOffsetU, "CShaderArgValFLOAT", "gloss offset U", "505", "Gloss"),
  SSA_MEMBER(sp_fGlosOffsetV, "CShaderArgValFLOAT", "gloss offset V", "506", "Gloss"),
  SSA_MEMBER(sp_fGlosRotation, "CShaderArgValFLOAT", "gloss rotation", "507", "Gloss"),
  SSA_MEMBER(sp_ptxHeight, "CShaderArgValTexture", "occlusion/height map", "200", "Normal"),
  SSA_MEMBER(sp_fHeightBias, "CShaderArgValFLOAT", "height bias", "204", "Normal"),
  SSA_MEMBER(sp_fHeightDepth, "CShaderArgValFLOAT", "depth attenuation", "210", "Normal"),
  SSA_MEMBER(sp_ptxNormal, "CShaderArgValTexture", "normal map", "201", "Normal"),
  SSA_MEMBER(sp_idNormalUVMap, "CShaderArgValUVMap", "normal uvmap", "202", "Normal"),
  SSA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "203", "Normal"),
  SSA_MEMBER(sp_fNormStretchU, "CShaderArgValFLOAT", "normal stretch U", "205", "Normal"),
  SSA_MEMBER(sp_fNormStretchV, "CShaderArgValFLOAT", "normal stretch V", "206", "Normal"),
  SSA_MEMBER(sp_fNormOffsetU, "CShaderArgValFLOAT", "normal offset U", "207", "Normal"),
  SSA_MEMBER(sp_fNormOffsetV, "CShaderArgValFLOAT", "normal offset V", "208", "Normal"),
  SSA_MEMBER(sp_fNormRotation, "CShaderArgValFLOAT", "normal rotation", "209", "Normal"),
  SSA_MEMBER(sp_ptxDetail, "CShaderArgValTexture", "detail normalmap", "300", "Detail"),
  SSA_MEMBER(sp_idDetailUVMap, "CShaderArgValUVMap", "detail uvmap", "301", "Detail"),
  SSA_MEMBER(sp_fDetStrength, "CShaderArgValFLOAT", "detail roughness", "302", "Detail"),
  SSA_MEMBER(sp_fDetStretchU, "CShaderArgValFLOAT", "detail stretch U", "303", "Detail"),
  SSA_MEMBER(sp_fDetStretchV, "CShaderArgValFLOAT", "detail stretch V", "304", "Detail"),
  SSA_MEMBER(sp_fDetOffsetU, "CShaderArgValFLOAT", "detail offset U", "305", "Detail"),
  SSA_MEMBER(sp_fDetOffsetV, "CShaderArgValFLOAT", "detail offset V", "306", "Detail"),
  SSA_MEMBER(sp_vcolReflection, "CShaderArgValColor3f", "reflectivity", "700", "Reflection"),
  SSA_MEMBER(sp_ptxReflection, "CShaderArgValTexture", "environment map", "701", "Reflection"),
  SSA_MEMBER(sp_fReflBumpAtt, "CShaderArgValFLOAT", "reflection roughness", "707", "Reflection"),
  SSA_MEMBER(sp_vcolIlluminate, "CShaderArgValColor3f", "illumination", "601", "Lightmap"),
  SSA_MEMBER(sp_ptxLight, "CShaderArgValTexture", "light map", "602", "Lightmap"),
  SSA_MEMBER(sp_idLightUVMap, "CShaderArgValUVMap", "light uvmap", "603", "Lightmap"),
  SSA_MEMBER(sp_ptxBlendMask, "CShaderArgValTexture", "blend mask", "800", "Mask"),
  SSA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "mask uvmap", "807", "Mask"),
  SSA_MEMBER(sp_fShadeStrength, "CShaderArgValFLOAT", "mask shade strength", "808", "Mask"),
  SSA_MEMBER(sp_fMaskStretchU, "CShaderArgValFLOAT", "mask stretch U", "801", "Mask"),
  SSA_MEMBER(sp_fMaskStretchV, "CShaderArgValFLOAT", "mask stretch V", "802", "Mask"),
  SSA_MEMBER(sp_fMaskOffsetU, "CShaderArgValFLOAT", "mask offset U", "803", "Mask"),
  SSA_MEMBER(sp_fMaskOffsetV, "CShaderArgValFLOAT", "mask offset V", "804", "Mask"),
  SSA_MEMBER(sp_fMaskRotation, "CShaderArgValFLOAT", "mask rotation", "805", "Mask"),
  SHA_ARG_MEMBER(CStandardShaderArgs, sp_idColorMap, "CShaderArgValColorMap", "color map", "900", "Color array"),
};

// Describes the class as a whole. The base is given by name, so inherited arguments such as the
// blend type or the alpha threshold have no rows in the table above. Format 35 lies above the 31
// at which mdPostRead stops dropping weak Fresnel terms, so content written now keeps them. The
// operations note the format an object was read with, which is what the WasReadBefore test in
// mdPostRead depends on; with plain operations that upgrade would have nothing to go by.
constexpr SDeclRecord _adrStandardShaderArgs[] = {
  mdStruct<CStandardShaderArgs>("CStandardShaderArgs")
    .Base("CShaderCommonParams")
    .Format(35)
    .Members(_admStandardShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CStandardShaderArgs>()),
};

}  // namespace

// The table and the record sit in an unnamed namespace and cannot be named from other files, so
// this line is what hands them to the reflection system, under the module "Shaders" and the path
// of the class.
MD_DECLARE_BLOCK("Shaders", "Standard/StandardShaderArgs", _adrStandardShaderArgs);
