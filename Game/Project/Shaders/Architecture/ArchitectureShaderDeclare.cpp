// The architecture shader and its arguments as reflected types.
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class argument of SHA_ARG_MEMBER, so each row below gives only what differs: the
// member, its type as text, display name, identifier and group.
#define ASA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CArchitectureShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// One row for each argument member of the class, 44 in all: seven for each of the six mapped
// layers and two for the light map. The identifiers are unique and must stay so when a row is
// added. In most groups they share the first digit, such as 103 to 109 for the first diffuse
// layer, but they are not consecutive: the normal layers skip 204 and 504, and the shade UV map is
// 807 although it stands second. Take the identifier from the row itself, never from its position.
// The UV map display names match the labels that CheckUVMaps passes to its warnings, so keep both
// in step.
constexpr SDeclMember _admArchitectureShaderArgs[] = {
  ASA_MEMBER(sp_ptxDiffuse1, "CShaderArgValTexture", "diffuse 1 texture", "103", "Diffuse 1"),
  ASA_MEMBER(sp_idDiffuse1UVMap, "CShaderArgValUVMap", "diffuse 1 uvmap", "104", "Diffuse 1"),
  ASA_MEMBER(sp_fDiffuse1StretchU, "CShaderArgValFLOAT", "diffuse 1 stretch U", "105", "Diffuse 1"),
  ASA_MEMBER(sp_fDiffuse1StretchV, "CShaderArgValFLOAT", "diffuse 1 stretch V", "106", "Diffuse 1"),
  ASA_MEMBER(sp_fDiffuse1OffsetU, "CShaderArgValFLOAT", "diffuse 1 offset U", "107", "Diffuse 1"),
  ASA_MEMBER(sp_fDiffuse1OffsetV, "CShaderArgValFLOAT", "diffuse 1 offset V", "108", "Diffuse 1"),
  ASA_MEMBER(sp_fDiffuse1Rotation, "CShaderArgValFLOAT", "diffuse 1 rotation", "109", "Diffuse 1"),
  ASA_MEMBER(sp_ptxNormal1, "CShaderArgValTexture", "normal map 1", "201", "Normal 1"),
  ASA_MEMBER(sp_idNormal1UVMap, "CShaderArgValUVMap", "normal 1 uvmap", "202", "Normal 1"),
  ASA_MEMBER(sp_fNormal1Strength, "CShaderArgValFLOAT", "normal 1 strength", "203", "Normal 1"),
  ASA_MEMBER(sp_fNormal1StretchU, "CShaderArgValFLOAT", "normal 1 stretch U", "205", "Normal 1"),
  ASA_MEMBER(sp_fNormal1StretchV, "CShaderArgValFLOAT", "normal 1 stretch V", "206", "Normal 1"),
  ASA_MEMBER(sp_fNormal1OffsetU, "CShaderArgValFLOAT", "normal 1 offset U", "207", "Normal 1"),
  ASA_MEMBER(sp_fNormal1OffsetV, "CShaderArgValFLOAT", "normal 1 offset V", "208", "Normal 1"),
  ASA_MEMBER(sp_ptxMask, "CShaderArgValTexture", "mask texture", "303", "Mask"),
  ASA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "mask uvmap", "304", "Mask"),
  ASA_MEMBER(sp_fMaskStretchU, "CShaderArgValFLOAT", "mask stretch U", "305", "Mask"),
  ASA_MEMBER(sp_fMaskStretchV, "CShaderArgValFLOAT", "mask stretch V", "306", "Mask"),
  ASA_MEMBER(sp_fMaskOffsetU, "CShaderArgValFLOAT", "mask offset U", "307", "Mask"),
  ASA_MEMBER(sp_fMaskOffsetV, "CShaderArgValFLOAT", "mask offset V", "308", "Mask"),
  ASA_MEMBER(sp_fMaskRotation, "CShaderArgValFLOAT", "mask rotation", "309", "Mask"),
  ASA_MEMBER(sp_ptxDiffuse2, "CShaderArgValTexture", "diffuse 2 texture", "403", "Diffuse 2"),
  ASA_MEMBER(sp_idDiffuse2UVMap, "CShaderArgValUVMap", "diffuse 2 uvmap", "404", "Diffuse 2"),
  ASA_MEMBER(sp_fDiffuse2StretchU, "CShaderArgValFLOAT", "diffuse 2 stretch U", "405", "Diffuse 2"),
  ASA_MEMBER(sp_fDiffuse2StretchV, "CShaderArgValFLOAT", "diffuse 2 stretch V", "406", "Diffuse 2"),
  ASA_MEMBER(sp_fDiffuse2OffsetU, "CShaderArgValFLOAT", "diffuse 2 offset U", "407", "Diffuse 2"),
  ASA_MEMBER(sp_fDiffuse2OffsetV, "CShaderArgValFLOAT", "diffuse 2 offset V", "408", "Diffuse 2"),
  ASA_MEMBER(sp_fDiffuse2Rotation, "CShaderArgValFLOAT", "diffuse 2 rotation", "409", "Diffuse 2"),
  ASA_MEMBER(sp_ptxNormal2, "CShaderArgValTexture", "normal map 2", "501", "Normal 2"),
  ASA_MEMBER(sp_idNormal2UVMap, "CShaderArgValUVMap", "normal 2 uvmap", "502", "Normal 2"),
  ASA_MEMBER(sp_fNormal2Strength, "CShaderArgValFLOAT", "normal 2 strength", "503", "Normal 2"),
  ASA_MEMBER(sp_fNormal2StretchU, "CShaderArgValFLOAT", "normal 2 stretch U", "505", "Normal 2"),
  ASA_MEMBER(sp_fNormal2StretchV, "CShaderArgValFLOAT", "normal 2 stretch V", "506", "Normal 2"),
  ASA_MEMBER(sp_fNormal2OffsetU, "CShaderArgValFLOAT", "normal 2 offset U", "507", "Normal 2"),
  ASA_MEMBER(sp_fNormal2OffsetV, "CShaderArgValFLOAT", "normal 2 offset V", "508", "Normal 2"),
  ASA_MEMBER(sp_ptxShade, "CShaderArgValTexture", "shade", "800", "Shade"),
  ASA_MEMBER(sp_idShadeUVMap, "CShaderArgValUVMap", "shade uvmap", "807", "Shade"),
  ASA_MEMBER(sp_fShadeStretchU, "CShaderArgValFLOAT", "shade stretch U", "801", "Shade"),
  ASA_MEMBER(sp_fShadeStretchV, "CShaderArgValFLOAT", "shade stretch V", "802", "Shade"),
  ASA_MEMBER(sp_fShadeOffsetU, "CShaderArgValFLOAT", "shade offset U", "803", "Shade"),
  ASA_MEMBER(sp_fShadeOffsetV, "CShaderArgValFLOAT", "shade offset V", "804", "Shade"),
  ASA_MEMBER(sp_fShadeRotation, "CShaderArgValFLOAT", "shade rotation", "805", "Shade"),
  ASA_MEMBER(sp_ptxLight, "CShaderArgValTexture", "light map", "602", "Lightmap"),
  ASA_MEMBER(sp_idLightUVMap, "CShaderArgValUVMap", "light uvmap", "603", "Lightmap"),
};

// Ties each class to its base by name and, for the arguments, to the member table above, which
// therefore has to be defined first. The shader gets no member table, since it declares no data of
// its own; everything adjustable lives in the arguments. Both tables are constexpr, so whatever
// goes into a row must be a constant expression. The two records carry separate format numbers, 3
// and 1, so changing one leaves the other as it is.
constexpr SDeclRecord _adrArchitectureShader[] = {
  mdStruct<CArchitectureShaderArgs>("CArchitectureShaderArgs").Base("CShaderArgs").Format(3)
    .Members(_admArchitectureShaderArgs),
  mdStruct<CArchitectureShader>("CArchitectureShader").Base("CShader").Format(1),
};

}  // namespace

// Hands the whole record table over as one block, so a further type of this shader needs only a
// record in the array and no second declaration. The table sits in an unnamed namespace and cannot
// be reached by name from other source files; this line is what makes it available outside.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Architecture/ArchitectureShader", _adrArchitectureShader);
