// The bitmap and billboard shaders and their arguments as reflected
// classes.

#include "Shaders/Billboard/BitmapShader.h"
#include "Shaders/Billboard/BillBoardShader.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class, so that a row can't name a member of another one.
#define BMSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CBitmapShaderArgs, Member, Kind, strDisplay, strID, strGroup)
#define BBSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CBillBoardShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Each row ties a member to the name of its value class, its display text and its stored
// identifier. Identifiers are unique within a table but not between tables: "1" is the bitmap
// texture here and the constant colour below. They have gaps, so a row's position says nothing
// about its identifier.
constexpr SDeclMember _admBitmapShaderArgs[] = {
  BMSA_MEMBER(sp_ptxBitmap, "CShaderArgValTexture", "bitmap texture", "1", ""),
  BMSA_MEMBER(sp_idUVMap, "CShaderArgValUVMap", "bitmap uvmap", "2", ""),
  BMSA_MEMBER(sp_fStretchU, "CShaderArgValFLOAT", "bitmap stretch U", "3", ""),
  BMSA_MEMBER(sp_fStretchV, "CShaderArgValFLOAT", "bitmap stretch V", "4", ""),
  BMSA_MEMBER(sp_fOffsetU, "CShaderArgValFLOAT", "bitmap offset U", "5", ""),
  BMSA_MEMBER(sp_fOffsetV, "CShaderArgValFLOAT", "bitmap offset V", "6", ""),
  BMSA_MEMBER(sp_colFilter, "CShaderArgValCOLOR", "filter color", "10", ""),
  BMSA_MEMBER(sp_ptxMask, "CShaderArgValTexture", "mask texture", "21", ""),
  BMSA_MEMBER(sp_fMaskStrU, "CShaderArgValFLOAT", "mask stretch U", "22", ""),
  BMSA_MEMBER(sp_fMaskStrV, "CShaderArgValFLOAT", "mask stretch V", "23", ""),
  BMSA_MEMBER(sp_fMaskOfsU, "CShaderArgValFLOAT", "mask offset U", "24", ""),
  BMSA_MEMBER(sp_fMaskOfsV, "CShaderArgValFLOAT", "mask offset V", "25", ""),
};

// Rows follow the order of the members in the class, not the identifiers: the blend colour, "26",
// stands before the blend texture, "20". The base texture's values use 10 to 15 and the blend's 20
// to 26, each under its own editor group.
constexpr SDeclMember _admBillBoardShaderArgs[] = {
  BBSA_MEMBER(sp_colConstant, "CShaderArgValCOLOR", "constant color", "1", ""),
  BBSA_MEMBER(sp_idColorMap, "CShaderArgValColorMap", "color map", "2", ""),
  BBSA_MEMBER(sp_bFaceForward, "CShaderArgValBOOL", "face-forward", "5", ""),
  BBSA_MEMBER(sp_bHalfForward, "CShaderArgValBOOL", "half face-forward", "6", ""),
  BBSA_MEMBER(sp_ptxBase, "CShaderArgValTexture", "base texture", "10", "Base"),
  BBSA_MEMBER(sp_idBaseUVMap, "CShaderArgValUVMap", "base uvmap", "11", "Base"),
  BBSA_MEMBER(sp_fBaseStretchU, "CShaderArgValFLOAT", "base stretch U", "12", "Base"),
  BBSA_MEMBER(sp_fBaseStretchV, "CShaderArgValFLOAT", "base stretch V", "13", "Base"),
  BBSA_MEMBER(sp_fBaseOffsetU, "CShaderArgValFLOAT", "base offset U", "14", "Base"),
  BBSA_MEMBER(sp_fBaseOffsetV, "CShaderArgValFLOAT", "base offset V", "15", "Base"),
  BBSA_MEMBER(sp_colBlend, "CShaderArgValCOLOR", "blend color", "26", "Blend"),
  BBSA_MEMBER(sp_ptxBlend, "CShaderArgValTexture", "blend texture", "20", "Blend"),
  BBSA_MEMBER(sp_idBlendUVMap, "CShaderArgValUVMap", "blend uvmap", "21", "Blend"),
  BBSA_MEMBER(sp_fBlendStretchU, "CShaderArgValFLOAT", "blend stretch U", "22", "Blend"),
  BBSA_MEMBER(sp_fBlendStretchV, "CShaderArgValFLOAT", "blend stretch V", "23", "Blend"),
  BBSA_MEMBER(sp_fBlendOffsetU, "CShaderArgValFLOAT", "blend offset U", "24", "Blend"),
  BBSA_MEMBER(sp_fBlendOffsetV, "CShaderArgValFLOAT", "blend offset V", "25", "Blend"),
};

// The arguments classes carry a format number and member tables; the shader classes have neither.
// CBillBoardShader names CShader as its base although in C++ it derives through the
// CArgumentOnlyShader template, which has no record here.
constexpr SDeclRecord _adrBillboardShaders[] = {
  mdStruct<CBitmapShaderArgs>("CBitmapShaderArgs").Base("CShaderCommonParams").Format(2).Members(_admBitmapShaderArgs),
  mdStruct<CBillBoardShaderArgs>("CBillBoardShaderArgs")
    .Base("CShaderCommonParams")
    .Format(2)
    .Members(_admBillBoardShaderArgs),
  mdStruct<CBitmapShader>("CBitmapShader").Base("CShader"),
  mdStruct<CBillBoardShader>("CBillBoardShader").Base("CShader"),
};

}  // namespace

// Hands over all four records as one block of the Shaders module. A further class of this folder
// needs a record in the array to be part of it.
MD_DECLARE_BLOCK("Shaders", "Billboard/BillboardShaders", _adrBillboardShaders);
