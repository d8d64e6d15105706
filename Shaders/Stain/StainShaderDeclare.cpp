// The stain shader and its arguments as reflected classes.

#include "Shaders/Stain/StainShader.h"
#include "Shaders/Stain/StainShaderArgs.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class name for the table below, so a row gives only the member, its type as text, the
// display name, the ID and the group.
#define STSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CStainShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// One row for each argument of the class, in the order of the header. The type is given as text
// and has to match the member's declared type. The IDs are numbered by group: 100 to 106 for the
// mask, 200 to 207 for the stains, 300 to 306 for the detail and 400 to 401 for the backlight. A
// new argument takes an unused ID in its group, and also needs its line in CopyFrom.
constexpr SDeclMember _admStainShaderArgs[] = {
  STSA_MEMBER(sp_ptxBlendMask, "CShaderArgValTexture", "blend mask", "100", "Mask"),
  STSA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "mask uvmap", "101", "Mask"),
  STSA_MEMBER(sp_fMaskStretchU, "CShaderArgValFLOAT", "mask stretch U", "102", "Mask"),
  STSA_MEMBER(sp_fMaskStretchV, "CShaderArgValFLOAT", "mask stretch V", "103", "Mask"),
  STSA_MEMBER(sp_fMaskOffsetU, "CShaderArgValFLOAT", "mask offset U", "104", "Mask"),
  STSA_MEMBER(sp_fMaskOffsetV, "CShaderArgValFLOAT", "mask offset V", "105", "Mask"),
  STSA_MEMBER(sp_fMaskRotation, "CShaderArgValFLOAT", "mask rotation", "106", "Mask"),
  STSA_MEMBER(sp_vcolStains, "CShaderArgValColor3f", "stains color", "200", "Stains"),
  STSA_MEMBER(sp_ptxStains, "CShaderArgValTexture", "stains texture", "201", "Stains"),
  STSA_MEMBER(sp_idStnUVMap, "CShaderArgValUVMap", "stains uvmap", "202", "Stains"),
  STSA_MEMBER(sp_fStnStretchU, "CShaderArgValFLOAT", "stains stretch U", "203", "Stains"),
  STSA_MEMBER(sp_fStnStretchV, "CShaderArgValFLOAT", "stains stretch V", "204", "Stains"),
  STSA_MEMBER(sp_fStnOffsetU, "CShaderArgValFLOAT", "stains offset U", "205", "Stains"),
  STSA_MEMBER(sp_fStnOffsetV, "CShaderArgValFLOAT", "stains offset V", "206", "Stains"),
  STSA_MEMBER(sp_fStnRotation, "CShaderArgValFLOAT", "stains rotation", "207", "Stains"),
  STSA_MEMBER(sp_ptxDetail, "CShaderArgValTexture", "detail map", "300", "Detail"),
  STSA_MEMBER(sp_idDetUVMap, "CShaderArgValUVMap", "detail uvmap", "301", "Detail"),
  STSA_MEMBER(sp_fDetStretchU, "CShaderArgValFLOAT", "detail stretch U", "302", "Detail"),
  STSA_MEMBER(sp_fDetStretchV, "CShaderArgValFLOAT", "detail stretch V", "303", "Detail"),
  STSA_MEMBER(sp_fDetOffsetU, "CShaderArgValFLOAT", "detail offset U", "304", "Detail"),
  STSA_MEMBER(sp_fDetOffsetV, "CShaderArgValFLOAT", "detail offset V", "305", "Detail"),
  STSA_MEMBER(sp_fDetStrength, "CShaderArgValFLOAT", "detail strength", "306", "Detail"),
  STSA_MEMBER(sp_vcolBacklight, "CShaderArgValColor3f", "backlight color", "400", "Backlight"),
  STSA_MEMBER(sp_iBacklitAngle, "CShaderArgValSLONG", "backlight angle", "401", "Backlight"),
};

// The arguments bring their member table and format 2. The shader itself has format 1 and no
// member table, since its class adds no data of its own to CShader.
constexpr SDeclRecord _adrStainShader[] = {
  mdStruct<CStainShaderArgs>("CStainShaderArgs").Base("CShaderArgs").Format(2).Members(_admStainShaderArgs),
  mdStruct<CStainShader>("CStainShader").Base("CShader").Format(1),
};

}  // namespace

// Puts both records under the module "Shaders". The tables are in an unnamed namespace and cannot
// be reached from elsewhere, so this line has to stay in the same source as they do.
MD_DECLARE_BLOCK("Shaders", "Stain/StainShader", _adrStainShader);
