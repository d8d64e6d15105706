// The poly-bump and blend-layers shaders and their arguments as reflected
// classes. Content stored under the classes' former names reads as them.

#include "Shaders/PolyBump/PolyBumpShader.h"
#include "Shaders/PolyBump/BlendLayersShader.h"
#include "Shaders/ArgsMemberDeclare.h"
#include "Engine/Graphics/Shader/Args/ShaderArgsStoredFormat.h"

namespace {

// Binds the class name so that a row gives just the member, its kind, display name, ID and group.
// Kind spells the member's declared type as a string, so changing a type in the header means
// changing its row too.
#define PBSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CPolyBumpShaderArgs, Member, Kind, strDisplay, strID, strGroup)
// The same shorthand for the blend-layers arguments; a row written with the wrong one of the two
// macros would name a member of the other class.
#define BLSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CBlendLayersShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Rows follow the order of the class's declarations, while the IDs follow their own numbering: the
// specular rows with 40 and 42 stand before the normal rows with 20 to 25. No ID occurs twice in
// the table, and a new row has to keep it so. The tens go by topic, with 10 for diffuse, 20 for
// normal, 30 for height and 40 for specular, though the height rows share the "Normal" group.
constexpr SDeclMember _admPolyBumpShaderArgs[] = {
  PBSA_MEMBER(sp_colConstant, "CShaderArgValCOLOR", "constant color", "1", ""),
  PBSA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "5", ""),
  PBSA_MEMBER(sp_ptxBase, "CShaderArgValTexture", "diffuse texture", "10", "Diffuse"),
  PBSA_MEMBER(sp_idBaseUVMap, "CShaderArgValUVMap", "diffuse uvmap", "11", "Diffuse"),
  PBSA_MEMBER(sp_fBaseStretchU, "CShaderArgValFLOAT", "diffuse stretch U", "12", "Diffuse"),
  PBSA_MEMBER(sp_fBaseStretchV, "CShaderArgValFLOAT", "diffuse stretch V", "13", "Diffuse"),
  PBSA_MEMBER(sp_fBaseOffsetU, "CShaderArgValFLOAT", "diffuse offset U", "14", "Diffuse"),
  PBSA_MEMBER(sp_fBaseOffsetV, "CShaderArgValFLOAT", "diffuse offset V", "15", "Diffuse"),
  PBSA_MEMBER(sp_fBaseRotation, "CShaderArgValFLOAT", "diffuse rotation", "17", "Diffuse"),
  PBSA_MEMBER(sp_colSpecular, "CShaderArgValCOLOR", "specular color", "40", "Specular"),
  PBSA_MEMBER(sp_fSpecPower, "CShaderArgValFLOAT", "specular power", "42", "Specular"),
  PBSA_MEMBER(sp_ptxNormal, "CShaderArgValTexture", "normal/gloss map", "20", "Normal"),
  PBSA_MEMBER(sp_idNormalUVMap, "CShaderArgValUVMap", "normal/gloss uvmap", "21", "Normal"),
  PBSA_MEMBER(sp_fNormStretchU, "CShaderArgValFLOAT", "normal stretch U", "22", "Normal"),
  PBSA_MEMBER(sp_fNormStretchV, "CShaderArgValFLOAT", "normal stretch V", "23", "Normal"),
  PBSA_MEMBER(sp_fNormOffsetU, "CShaderArgValFLOAT", "normal offset U", "24", "Normal"),
  PBSA_MEMBER(sp_fNormOffsetV, "CShaderArgValFLOAT", "normal offset V", "25", "Normal"),
  PBSA_MEMBER(sp_ptxHeight, "CShaderArgValTexture", "height map", "30", "Normal"),
  PBSA_MEMBER(sp_fHeightBias, "CShaderArgValFLOAT", "height bias", "31", "Normal"),
};

// Members count layers from 1, display names and groups from 0, so sp_ptxTexture1 is "0 texture"
// in "Layer 0". The tens digit of an ID is the member's number and the last digit its role:
// sp_fOffsetU3 has 3 * 10 + 6 = 36. The fourth layer breaks the pattern of roles: without mask and
// shade its stretch starts at 42, where the other layers have their mask, and its offsets are 44
// and 45 instead of ending in 6 and 7. An ID therefore can't be worked out from another layer's
// without checking the row.
constexpr SDeclMember _admBlendLayersShaderArgs[] = {
  BLSA_MEMBER(sp_colConstant, "CShaderArgValCOLOR", "constant color", "1", ""),
  BLSA_MEMBER(sp_idColorMap, "CShaderArgValColorMap", "color map", "2", ""),
  BLSA_MEMBER(sp_ptxTexture1, "CShaderArgValTexture", "0 texture", "10", "Layer 0"),
  BLSA_MEMBER(sp_idUVMap1, "CShaderArgValUVMap", "0 uvmap", "11", "Layer 0"),
  BLSA_MEMBER(sp_bMask1, "CShaderArgValBOOL", "0 mask", "12", "Layer 0"),
  BLSA_MEMBER(sp_bShade1, "CShaderArgValBOOL", "0 shade", "13", "Layer 0"),
  BLSA_MEMBER(sp_fStretchU1, "CShaderArgValFLOAT", "0 stretch U", "14", "Layer 0"),
  BLSA_MEMBER(sp_fStretchV1, "CShaderArgValFLOAT", "0 stretch V", "15", "Layer 0"),
  BLSA_MEMBER(sp_fOffsetU1, "CShaderArgValFLOAT", "0 offset U", "16", "Layer 0"),
  BLSA_MEMBER(sp_fOffsetV1, "CShaderArgValFLOAT", "0 offset V", "17", "Layer 0"),
  BLSA_MEMBER(sp_fRotation1, "CShaderArgValFLOAT", "0 rotation", "19", "Layer 0"),
  BLSA_MEMBER(sp_ptxTexture2, "CShaderArgValTexture", "1 texture", "20", "Layer 1"),
  BLSA_MEMBER(sp_idUVMap2, "CShaderArgValUVMap", "1 uvmap", "21", "Layer 1"),
  BLSA_MEMBER(sp_bMask2, "CShaderArgValBOOL", "1 mask", "22", "Layer 1"),
  BLSA_MEMBER(sp_bShade2, "CShaderArgValBOOL", "1 shade", "23", "Layer 1"),
  BLSA_MEMBER(sp_fStretchU2, "CShaderArgValFLOAT", "1 stretch U", "24", "Layer 1"),
  BLSA_MEMBER(sp_fStretchV2, "CShaderArgValFLOAT", "1 stretch V", "25", "Layer 1"),
  BLSA_MEMBER(sp_fOffsetU2, "CShaderArgValFLOAT", "1 offset U", "26", "Layer 1"),
  BLSA_MEMBER(sp_fOffsetV2, "CShaderArgValFLOAT", "1 offset V", "27", "Layer 1"),
  BLSA_MEMBER(sp_fRotation2, "CShaderArgValFLOAT", "1 rotation", "29", "Layer 1"),
  BLSA_MEMBER(sp_ptxTexture3, "CShaderArgValTexture", "2 texture", "30", "Layer 2"),
  BLSA_MEMBER(sp_idUVMap3, "CShaderArgValUVMap", "2 uvmap", "31", "Layer 2"),
  BLSA_MEMBER(sp_bMask3, "CShaderArgValBOOL", "2 mask", "32", "Layer 2"),
  BLSA_MEMBER(sp_bShade3, "CShaderArgValBOOL", "2 shade", "33", "Layer 2"),
  BLSA_MEMBER(sp_fStretchU3, "CShaderArgValFLOAT", "2 stretch U", "34", "Layer 2"),
  BLSA_MEMBER(sp_fStretchV3, "CShaderArgValFLOAT", "2 stretch V", "35", "Layer 2"),
  BLSA_MEMBER(sp_fOffsetU3, "CShaderArgValFLOAT", "2 offset U", "36", "Layer 2"),
  BLSA_MEMBER(sp_fOffsetV3, "CShaderArgValFLOAT", "2 offset V", "37", "Layer 2"),
  BLSA_MEMBER(sp_fRotation3, "CShaderArgValFLOAT", "2 rotation", "39", "Layer 2"),
  BLSA_MEMBER(sp_ptxTexture4, "CShaderArgValTexture", "3 texture", "40", "Layer 3"),
  BLSA_MEMBER(sp_idUVMap4, "CShaderArgValUVMap", "3 uvmap", "41", "Layer 3"),
  BLSA_MEMBER(sp_fStretchU4, "CShaderArgValFLOAT", "3 stretch U", "42", "Layer 3"),
  BLSA_MEMBER(sp_fStretchV4, "CShaderArgValFLOAT", "3 stretch V", "43", "Layer 3"),
  BLSA_MEMBER(sp_fOffsetU4, "CShaderArgValFLOAT", "3 offset U", "44", "Layer 3"),
  BLSA_MEMBER(sp_fOffsetV4, "CShaderArgValFLOAT", "3 offset V", "45", "Layer 3"),
};

// Each arguments record lists the members its own class adds and names CShaderCommonParams as the
// base for the rest. The format numbers belong to one class each: 10 for poly-bump lies above the
// 6 that CPolyBumpShaderArgs::mdPostRead tests, so content read at 10 keeps its colour, and the 4
// of the blend layers has no bearing on that test. The shader records have no members or format,
// and they name CShader as base although the C++ classes derive from the CArgumentOnlyShader
// template.
constexpr SDeclRecord _adrPolyBumpShaders[] = {
  mdStruct<CPolyBumpShaderArgs>("CPolyBumpShaderArgs")
    .Base("CShaderCommonParams")
    .Format(10)
    .FormerName("CPixelightShaderArgs")
    .Members(_admPolyBumpShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CPolyBumpShaderArgs>()),
  mdStruct<CBlendLayersShaderArgs>("CBlendLayersShaderArgs")
    .Base("CShaderCommonParams")
    .Format(4)
    .FormerName("CBlendShaderArgs")
    .Members(_admBlendLayersShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CBlendLayersShaderArgs>()),
  mdStruct<CPolyBumpShader>("CPolyBumpShader").Base("CShader"),
  mdStruct<CBlendLayersShader>("CBlendLayersShader").Base("CShader"),
};

}  // namespace

// The tables above have internal linkage through the unnamed namespace, so the block that names
// them has to stand in the same source file. Only the record table is passed; the member tables
// are reached through its records.
MD_DECLARE_BLOCK("Shaders", "PolyBump/PolyBumpShaders", _adrPolyBumpShaders);
