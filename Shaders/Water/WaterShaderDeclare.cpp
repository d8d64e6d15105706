// The water shader and its arguments as reflected classes.

#include "Shaders/Water/WaterShader.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class name for the rows below, so a row gives only the member, its kind, display name,
// ID and group.
#define WSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CWaterShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// One row for each member that CWaterShaderArgs adds; the common parameters belong to the base and
// are not repeated. The kind is written as text beside the member, so changing a member's type in
// the header means changing its row too. IDs are unique within the table and leave gaps between
// groups: the mask starts at 10, the bump map at 20, and wave n at 10 * (n + 2), followed by its
// length, direction and offset. The direction of wave 3 is therefore 52.
constexpr SDeclMember _admWaterShaderArgs[] = {
  WSA_MEMBER(sp_colReflection, "CShaderArgValCOLOR", "reflection color", "1", ""),
  WSA_MEMBER(sp_ptxReflection, "CShaderArgValTexture", "reflection texture", "2", ""),
  WSA_MEMBER(sp_fFresnelTerm, "CShaderArgValFLOAT", "fresnel term", "3", ""),
  WSA_MEMBER(sp_fFlatDistance, "CShaderArgValFLOAT", "flatness distance", "6", ""),
  WSA_MEMBER(sp_fWaveStrength, "CShaderArgValFLOAT", "wave strength", "7", ""),
  WSA_MEMBER(sp_fRippleBias, "CShaderArgValFLOAT", "ripple bias", "8", ""),
  WSA_MEMBER(sp_ptxMask, "CShaderArgValTexture", "shade mask texture", "10", "Mask"),
  WSA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "shade mask uvmap", "11", "Mask"),
  WSA_MEMBER(sp_ptxBumpMap, "CShaderArgValTexture", "bump map", "20", "Bump"),
  WSA_MEMBER(sp_idBumpUVMap, "CShaderArgValUVMap", "bump uvmap", "21", "Bump"),
  WSA_MEMBER(sp_fBumpStretchU, "CShaderArgValFLOAT", "bump stretch U", "22", "Bump"),
  WSA_MEMBER(sp_fBumpStretchV, "CShaderArgValFLOAT", "bump stretch V", "23", "Bump"),
  WSA_MEMBER(sp_fBumpOffsetU, "CShaderArgValFLOAT", "bump offset U", "24", "Bump"),
  WSA_MEMBER(sp_fBumpOffsetV, "CShaderArgValFLOAT", "bump offset V", "25", "Bump"),
  WSA_MEMBER(sp_fBumpRotation, "CShaderArgValFLOAT", "bump rotation", "27", "Bump"),
  WSA_MEMBER(sp_fBumpScatter, "CShaderArgValFLOAT", "bump scattering", "28", "Bump"),
  WSA_MEMBER(sp_fWaveHeight1, "CShaderArgValFLOAT", "1 wave height", "30", "Wave 1"),
  WSA_MEMBER(sp_fWaveLen1, "CShaderArgValFLOAT", "1 wave length", "31", "Wave 1"),
  WSA_MEMBER(sp_fWaveDir1, "CShaderArgValFLOAT", "1 wave direction", "32", "Wave 1"),
  WSA_MEMBER(sp_fWaveOffset1, "CShaderArgValFLOAT", "1 wave offset", "33", "Wave 1"),
  WSA_MEMBER(sp_fWaveHeight2, "CShaderArgValFLOAT", "2 wave height", "40", "Wave 2"),
  WSA_MEMBER(sp_fWaveLen2, "CShaderArgValFLOAT", "2 wave length", "41", "Wave 2"),
  WSA_MEMBER(sp_fWaveDir2, "CShaderArgValFLOAT", "2 wave direction", "42", "Wave 2"),
  WSA_MEMBER(sp_fWaveOffset2, "CShaderArgValFLOAT", "2 wave offset", "43", "Wave 2"),
  WSA_MEMBER(sp_fWaveHeight3, "CShaderArgValFLOAT", "3 wave height", "50", "Wave 3"),
  WSA_MEMBER(sp_fWaveLen3, "CShaderArgValFLOAT", "3 wave length", "51", "Wave 3"),
  WSA_MEMBER(sp_fWaveDir3, "CShaderArgValFLOAT", "3 wave direction", "52", "Wave 3"),
  WSA_MEMBER(sp_fWaveOffset3, "CShaderArgValFLOAT", "3 wave offset", "53", "Wave 3"),
  WSA_MEMBER(sp_fWaveHeight4, "CShaderArgValFLOAT", "4 wave height", "60", "Wave 4"),
  WSA_MEMBER(sp_fWaveLen4, "CShaderArgValFLOAT", "4 wave length", "61", "Wave 4"),
  WSA_MEMBER(sp_fWaveDir4, "CShaderArgValFLOAT", "4 wave direction", "62", "Wave 4"),
  WSA_MEMBER(sp_fWaveOffset4, "CShaderArgValFLOAT", "4 wave offset", "63", "Wave 4"),
};

// The arguments carry the member table and a format number, while the shader has no members of its
// own to declare. Its reflected base is CShader, although in C++ it derives through the
// CArgumentOnlyShader template, which does not appear here.
constexpr SDeclRecord _adrWaterShader[] = {
  mdStruct<CWaterShaderArgs>("CWaterShaderArgs").Base("CShaderCommonParams").Format(4).Members(_admWaterShaderArgs),
  mdStruct<CWaterShader>("CWaterShader").Base("CShader"),
};

}  // namespace

// Attaches both records to the Shaders module, so code that declares the module gets the two types
// with it.
MD_DECLARE_BLOCK("Shaders", "Water/WaterShader", _adrWaterShader);
