// The zoom and refraction shaders and their arguments as reflected types:
// stored surfaces name the members by their identifiers, modifiers by their
// display names.
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Shaders/ArgsMemberDeclare.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

namespace {

// Fixes the class and passes an empty group, as the zoom arguments are not grouped. The refraction
// macro below takes the group as a parameter.
#define ZSA_MEMBER(Member, Kind, strDisplay, strID) SHA_ARG_MEMBER(CZoomShaderArgs, Member, Kind, strDisplay, strID, "")
#define RSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CRefractionShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Identifiers belong to their own class: "30" is face forward here but double sided in the
// refraction table.
constexpr SDeclMember _admZoomShaderArgs[] = {
  ZSA_MEMBER(sp_fRaysLen, "CShaderArgValFLOAT", "rays length", "20"),
  ZSA_MEMBER(sp_bFaceForward, "CShaderArgValBOOL", "face forward", "30"),
};

// Stored surfaces find members by the identifier strings, so an argument that is moved or renamed
// must keep its number, and a new one needs a number not yet used in this table. The type string
// has to match the member's declared type in CRefractionShaderArgs. An argument added to the class
// must be added here too, or it is not part of the reflected type.
constexpr SDeclMember _admRefractionShaderArgs[] = {
  RSA_MEMBER(sp_fDistortion, "CShaderArgValFLOAT", "distortion bias", "3", ""),
  RSA_MEMBER(sp_fEdgeSoftness, "CShaderArgValFLOAT", "edge softness", "5", ""),
  RSA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "10", "Bump"),
  RSA_MEMBER(sp_ptxBumpMap, "CShaderArgValTexture", "bump map", "11", "Bump"),
  RSA_MEMBER(sp_idBumpUVMap, "CShaderArgValUVMap", "bump uvmap", "12", "Bump"),
  RSA_MEMBER(sp_fBumpStretchU, "CShaderArgValFLOAT", "bump stretch U", "13", "Bump"),
  RSA_MEMBER(sp_fBumpStretchV, "CShaderArgValFLOAT", "bump stretch V", "14", "Bump"),
  RSA_MEMBER(sp_fBumpOffsetU, "CShaderArgValFLOAT", "bump offset U", "15", "Bump"),
  RSA_MEMBER(sp_fBumpOffsetV, "CShaderArgValFLOAT", "bump offset V", "16", "Bump"),
  RSA_MEMBER(sp_fBumpRotation, "CShaderArgValFLOAT", "bump rotation", "17", "Bump"),
  RSA_MEMBER(sp_ptxMaskMap, "CShaderArgValTexture", "mask texture", "20", "Mask"),
  RSA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "mask uvmap", "21", "Mask"),
  RSA_MEMBER(sp_bDoubleSided, "CShaderArgValBOOL", "double sided", "30", "Mask"),
  RSA_MEMBER(sp_bFaceForward, "CShaderArgValBOOL", "face forward", "31", "Mask"),
};

// The argument classes carry member tables, while the two shader classes list none because their
// settings live in the arguments. Each Base string names the C++ parent class and must follow it
// if the inheritance changes.
constexpr SDeclRecord _adrScreenSpaceShaders[] = {
  mdStruct<CZoomShaderArgs>("CZoomShaderArgs").Base("CShaderArgs").Format(2).Members(_admZoomShaderArgs),
  mdStruct<CZoomShader>("CZoomShader").Base("CShader").Format(1),
  mdStruct<CRefractionShaderArgs>("CRefractionShaderArgs")
    .Base("CShaderArgs")
    .Format(8)
    .Members(_admRefractionShaderArgs),
  mdStruct<CRefractionShader>("CRefractionShader").Base("CShader").Format(1),
};

}  // namespace

MD_DECLARE_BLOCK("Shaders", "ScreenSpace/ScreenSpaceShaders", _adrScreenSpaceShaders);
