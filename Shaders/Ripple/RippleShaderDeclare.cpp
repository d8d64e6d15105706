// The ripple shader and its arguments as reflected types: stored surfaces
// name the members by their identifiers, modifiers by their display names.
#include "Shaders/Ripple/RippleShader.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the class, so that a row gives just the member, the name of its type, its display name,
// its identifier and its group.
#define RIA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CRippleShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Identifiers follow a pattern in the bump groups: the tens digit is the layer number plus one and
// the units digit the role, so "44" is the V speed of layer 3 and "54" that of layer 4. A changed
// identifier would cut stored surfaces off from their values, and a changed display name would do
// the same to modifiers, so treat both as fixed. Rows need not be in identifier order: "7" stands
// before "5". The type name is a plain string and has to agree with the member's type in the
// class.
constexpr SDeclMember _admRippleShaderArgs[] = {
  RIA_MEMBER(sp_ptxRefraction, "CShaderArgValTexture", "refraction texture", "1", "Reflection-Refraction"),
  RIA_MEMBER(sp_ptxReflection, "CShaderArgValTexture", "reflection texture", "3", "Reflection-Refraction"),
  RIA_MEMBER(sp_colReflection, "CShaderArgValCOLOR", "reflection color", "4", "Reflection-Refraction"),
  RIA_MEMBER(sp_fRefractBlur, "CShaderArgValFLOAT", "refraction blur", "7", "Reflection-Refraction"),
  RIA_MEMBER(sp_fReflectBlur, "CShaderArgValFLOAT", "reflection blur", "5", "Reflection-Refraction"),
  RIA_MEMBER(sp_fFresnelPower, "CShaderArgValFLOAT", "fresnel power", "6", "Reflection-Refraction"),
  RIA_MEMBER(sp_ptxBumpMap1, "CShaderArgValTexture", "1 bump map", "20", "Bump 1"),
  RIA_MEMBER(sp_idBumpUVMap1, "CShaderArgValUVMap", "1 bump uvmap", "21", "Bump 1"),
  RIA_MEMBER(sp_fBumpHeight1, "CShaderArgValFLOAT", "1 bump height", "22", "Bump 1"),
  RIA_MEMBER(sp_fBumpSpeedU1, "CShaderArgValFLOAT", "1 bump speed U", "23", "Bump 1"),
  RIA_MEMBER(sp_fBumpSpeedV1, "CShaderArgValFLOAT", "1 bump speed V", "24", "Bump 1"),
  RIA_MEMBER(sp_fBumpRotation1, "CShaderArgValFLOAT", "1 bump rotation", "25", "Bump 1"),
  RIA_MEMBER(sp_fBumpStretchU1, "CShaderArgValFLOAT", "1 bump stretch U", "26", "Bump 1"),
  RIA_MEMBER(sp_fBumpStretchV1, "CShaderArgValFLOAT", "1 bump stretch V", "27", "Bump 1"),
  RIA_MEMBER(sp_ptxBumpMap2, "CShaderArgValTexture", "2 bump map", "30", "Bump 2"),
  RIA_MEMBER(sp_idBumpUVMap2, "CShaderArgValUVMap", "2 bump uvmap", "31", "Bump 2"),
  RIA_MEMBER(sp_fBumpHeight2, "CShaderArgValFLOAT", "2 bump height", "32", "Bump 2"),
  RIA_MEMBER(sp_fBumpSpeedU2, "CShaderArgValFLOAT", "2 bump speed U", "33", "Bump 2"),
  RIA_MEMBER(sp_fBumpSpeedV2, "CShaderArgValFLOAT", "2 bump speed V", "34", "Bump 2"),
  RIA_MEMBER(sp_fBumpRotation2, "CShaderArgValFLOAT", "2 bump rotation", "35", "Bump 2"),
  RIA_MEMBER(sp_fBumpStretchU2, "CShaderArgValFLOAT", "2 bump stretch U", "36", "Bump 2"),
  RIA_MEMBER(sp_fBumpStretchV2, "CShaderArgValFLOAT", "2 bump stretch V", "37", "Bump 2"),
  RIA_MEMBER(sp_ptxBumpMap3, "CShaderArgValTexture", "3 bump map", "40", "Bump 3"),
  RIA_MEMBER(sp_idBumpUVMap3, "CShaderArgValUVMap", "3 bump uvmap", "41", "Bump 3"),
  RIA_MEMBER(sp_fBumpHeight3, "CShaderArgValFLOAT", "3 bump height", "42", "Bump 3"),
  RIA_MEMBER(sp_fBumpSpeedU3, "CShaderArgValFLOAT", "3 bump speed U", "43", "Bump 3"),
  RIA_MEMBER(sp_fBumpSpeedV3, "CShaderArgValFLOAT", "3 bump speed V", "44", "Bump 3"),
  RIA_MEMBER(sp_fBumpRotation3, "CShaderArgValFLOAT", "3 bump rotation", "45", "Bump 3"),
  RIA_MEMBER(sp_fBumpStretchU3, "CShaderArgValFLOAT", "3 bump stretch U", "46", "Bump 3"),
  RIA_MEMBER(sp_fBumpStretchV3, "CShaderArgValFLOAT", "3 bump stretch V", "47", "Bump 3"),
  RIA_MEMBER(sp_ptxBumpMap4, "CShaderArgValTexture", "4 bump map", "50", "Bump 4"),
  RIA_MEMBER(sp_idBumpUVMap4, "CShaderArgValUVMap", "4 bump uvmap", "51", "Bump 4"),
  RIA_MEMBER(sp_fBumpHeight4, "CShaderArgValFLOAT", "4 bump height", "52", "Bump 4"),
  RIA_MEMBER(sp_fBumpSpeedU4, "CShaderArgValFLOAT", "4 bump speed U", "53", "Bump 4"),
  RIA_MEMBER(sp_fBumpSpeedV4, "CShaderArgValFLOAT", "4 bump speed V", "54", "Bump 4"),
  RIA_MEMBER(sp_fBumpRotation4, "CShaderArgValFLOAT", "4 bump rotation", "55", "Bump 4"),
  RIA_MEMBER(sp_fBumpStretchU4, "CShaderArgValFLOAT", "4 bump stretch U", "56", "Bump 4"),
  RIA_MEMBER(sp_fBumpStretchV4, "CShaderArgValFLOAT", "4 bump stretch V", "57", "Bump 4"),
};

// The argument record ties the table above to its class, so the table must come first. Base
// classes are given as strings and have to match the C++ inheritance. The shader's own record
// lists no members, because what a surface stores lies in its arguments. The two classes carry
// separate format numbers, 6 and 1, so one can move on without the other.
constexpr SDeclRecord _adrRippleShader[] = {
  mdStruct<CRippleShaderArgs>("CRippleShaderArgs").Base("CShaderCommonParams").Format(6).Members(_admRippleShaderArgs),
  mdStruct<CRippleShader>("CRippleShader").Base("CShader").Format(1),
};

}  // namespace

// The records have internal linkage, so this declaration has to stay in the same source as the
// table it names.
MD_DECLARE_BLOCK("Shaders", "Ripple/RippleShader", _adrRippleShader);
