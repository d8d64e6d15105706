// The specular, shade and reflection shaders and their arguments as
// reflected classes.

#include "Shaders/Reflective/SpecularShader.h"
#include "Shaders/Reflective/ShadeShader.h"
#include "Shaders/Reflective/ReflectionShader.h"
#include "Shaders/ArgsMemberDeclare.h"
#include "Engine/Graphics/Shader/Args/ShaderArgsStoredFormat.h"

namespace {

// Binds the class name for the rows of the specular table. Kind has to spell the member's declared
// type, as it is passed on as a string.
#define SPA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CSpecularShaderArgs, Member, Kind, strDisplay, strID, strGroup)
// The same shorthand for the shade arguments.
#define SHSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CShadeShaderArgs, Member, Kind, strDisplay, strID, strGroup)
// The same shorthand for the reflection arguments.
#define REA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CReflectionShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// IDs do not follow the row order: the diffuse rows start at 20, yet the gloss after them has 1,
// the specular colour 9 and the specular power 8. Each texture opens a run of IDs for its UV map,
// stretch and offset, as 10 to 15 for detail and 30 to 35 for shade. The diffuse run starts at 21
// because 20 is the colour, and its rotation takes 28, leaving 27 unused. No ID occurs twice.
constexpr SDeclMember _admSpecularShaderArgs[] = {
  SPA_MEMBER(sp_colDiffuse, "CShaderArgValCOLOR", "diffuse color", "20", ""),
  SPA_MEMBER(sp_ptxDiffuse, "CShaderArgValTexture", "diffuse texture", "21", ""),
  SPA_MEMBER(sp_idDiffUVMap, "CShaderArgValUVMap", "diffuse uvmap", "22", ""),
  SPA_MEMBER(sp_fDiffStretchU, "CShaderArgValFLOAT", "diffuse stretch U", "23", ""),
  SPA_MEMBER(sp_fDiffStretchV, "CShaderArgValFLOAT", "diffuse stretch V", "24", ""),
  SPA_MEMBER(sp_fDiffOffsetU, "CShaderArgValFLOAT", "diffuse offset U", "25", ""),
  SPA_MEMBER(sp_fDiffOffsetV, "CShaderArgValFLOAT", "diffuse offset V", "26", ""),
  SPA_MEMBER(sp_fDiffRotation, "CShaderArgValFLOAT", "diffuse rotation", "28", ""),
  SPA_MEMBER(sp_fGlossiness, "CShaderArgValFLOAT", "diffuse gloss", "1", ""),
  SPA_MEMBER(sp_colCustomSpec, "CShaderArgValCOLOR", "specular color", "9", ""),
  SPA_MEMBER(sp_fSpecPower, "CShaderArgValFLOAT", "specular power", "8", ""),
  SPA_MEMBER(sp_ptxDetail, "CShaderArgValTexture", "detail texture", "10", ""),
  SPA_MEMBER(sp_idDetailUVMap, "CShaderArgValUVMap", "detail uvmap", "11", ""),
  SPA_MEMBER(sp_fDetailStretchU, "CShaderArgValFLOAT", "detail stretch U", "12", ""),
  SPA_MEMBER(sp_fDetailStretchV, "CShaderArgValFLOAT", "detail stretch V", "13", ""),
  SPA_MEMBER(sp_fDetailOffsetU, "CShaderArgValFLOAT", "detail offset U", "14", ""),
  SPA_MEMBER(sp_fDetailOffsetV, "CShaderArgValFLOAT", "detail offset V", "15", ""),
  SPA_MEMBER(sp_ptxShade, "CShaderArgValTexture", "shade texture", "30", ""),
  SPA_MEMBER(sp_idShadeUVMap, "CShaderArgValUVMap", "shade uvmap", "31", ""),
  SPA_MEMBER(sp_fShadeStretchU, "CShaderArgValFLOAT", "shade stretch U", "32", ""),
  SPA_MEMBER(sp_fShadeStretchV, "CShaderArgValFLOAT", "shade stretch V", "33", ""),
  SPA_MEMBER(sp_fShadeOffsetU, "CShaderArgValFLOAT", "shade offset U", "34", ""),
  SPA_MEMBER(sp_fShadeOffsetV, "CShaderArgValFLOAT", "shade offset V", "35", ""),
};

// The members' own numbers match the displayed layers here, with sp_ptxBase as layer 0 and
// sp_ptxShade1 as layer 1, but the tens digit of the ID is one higher: sp_fShade2StretchU has (2 +
// 1) * 10 + 2 = 32. The row of sp_fAddAlphaLast has to stay although newer content keeps the alpha
// in the illumination colour, because CShadeShaderArgs::mdPostRead takes the alpha of format 5
// content from that member. Only layer 0 has a rotation.
constexpr SDeclMember _admShadeShaderArgs[] = {
  SHSA_MEMBER(sp_colConstant, "CShaderArgValCOLOR", "constant color", "1", ""),
  SHSA_MEMBER(sp_colIlluminate, "CShaderArgValCOLOR", "illumination", "6", ""),
  SHSA_MEMBER(sp_idColorMap, "CShaderArgValColorMap", "color map", "2", ""),
  SHSA_MEMBER(sp_fAddAlphaLast, "CShaderArgValFLOAT", "", "5", ""),
  SHSA_MEMBER(sp_ptxBase, "CShaderArgValTexture", "0 texture", "10", "Layer 0"),
  SHSA_MEMBER(sp_idBaseUVMap, "CShaderArgValUVMap", "0 uvmap", "11", "Layer 0"),
  SHSA_MEMBER(sp_fBaseStretchU, "CShaderArgValFLOAT", "0 stretch U", "12", "Layer 0"),
  SHSA_MEMBER(sp_fBaseStretchV, "CShaderArgValFLOAT", "0 stretch V", "13", "Layer 0"),
  SHSA_MEMBER(sp_fBaseOffsetU, "CShaderArgValFLOAT", "0 offset U", "14", "Layer 0"),
  SHSA_MEMBER(sp_fBaseOffsetV, "CShaderArgValFLOAT", "0 offset V", "15", "Layer 0"),
  SHSA_MEMBER(sp_fBaseRotation, "CShaderArgValFLOAT", "0 rotation", "17", "Layer 0"),
  SHSA_MEMBER(sp_ptxShade1, "CShaderArgValTexture", "1 texture", "20", "Layer 1"),
  SHSA_MEMBER(sp_idShade1UVMap, "CShaderArgValUVMap", "1 uvmap", "21", "Layer 1"),
  SHSA_MEMBER(sp_fShade1StretchU, "CShaderArgValFLOAT", "1 stretch U", "22", "Layer 1"),
  SHSA_MEMBER(sp_fShade1StretchV, "CShaderArgValFLOAT", "1 stretch V", "23", "Layer 1"),
  SHSA_MEMBER(sp_fShade1OffsetU, "CShaderArgValFLOAT", "1 offset U", "24", "Layer 1"),
  SHSA_MEMBER(sp_fShade1OffsetV, "CShaderArgValFLOAT", "1 offset V", "25", "Layer 1"),
  SHSA_MEMBER(sp_ptxShade2, "CShaderArgValTexture", "2 texture", "30", "Layer 2"),
  SHSA_MEMBER(sp_idShade2UVMap, "CShaderArgValUVMap", "2 uvmap", "31", "Layer 2"),
  SHSA_MEMBER(sp_fShade2StretchU, "CShaderArgValFLOAT", "2 stretch U", "32", "Layer 2"),
  SHSA_MEMBER(sp_fShade2StretchV, "CShaderArgValFLOAT", "2 stretch V", "33", "Layer 2"),
  SHSA_MEMBER(sp_fShade2OffsetU, "CShaderArgValFLOAT", "2 offset U", "34", "Layer 2"),
  SHSA_MEMBER(sp_fShade2OffsetV, "CShaderArgValFLOAT", "2 offset V", "35", "Layer 2"),
  SHSA_MEMBER(sp_ptxShade3, "CShaderArgValTexture", "3 texture", "40", "Layer 3"),
  SHSA_MEMBER(sp_idShade3UVMap, "CShaderArgValUVMap", "3 uvmap", "41", "Layer 3"),
  SHSA_MEMBER(sp_fShade3StretchU, "CShaderArgValFLOAT", "3 stretch U", "42", "Layer 3"),
  SHSA_MEMBER(sp_fShade3StretchV, "CShaderArgValFLOAT", "3 stretch V", "43", "Layer 3"),
  SHSA_MEMBER(sp_fShade3OffsetU, "CShaderArgValFLOAT", "3 offset U", "44", "Layer 3"),
  SHSA_MEMBER(sp_fShade3OffsetV, "CShaderArgValFLOAT", "3 offset V", "45", "Layer 3"),
  SHSA_MEMBER(sp_fFadeOutStart, "CShaderArgValFLOAT", "fade start", "50", "Distance fading"),
  SHSA_MEMBER(sp_fFadeOutEnd, "CShaderArgValFLOAT", "fade end", "51", "Distance fading"),
};

// Rows follow the class's declarations, not the IDs: the bump strength with 27 comes before the
// bump map with 20, and the shade strength with 12 before the shade texture with 10. The usual
// step of two from texture to stretch does not hold here. The shade stretch starts at 13 because
// the strength takes 12, and the bump stretch starts at 23 with 22 unused. No ID occurs twice, so
// a new row needs a number that is still free. The display name of sp_fShadeAlpha is "shade
// strength".
constexpr SDeclMember _admReflectionShaderArgs[] = {
  REA_MEMBER(sp_colReflection, "CShaderArgValCOLOR", "reflection color", "1", ""),
  REA_MEMBER(sp_ptxReflection, "CShaderArgValTexture", "reflection texture", "2", ""),
  REA_MEMBER(sp_fFresnelTerm, "CShaderArgValFLOAT", "fresnel term", "5", ""),
  REA_MEMBER(sp_fFresnelAngle, "CShaderArgValFLOAT", "fresnel angle", "6", ""),
  REA_MEMBER(sp_fBumpStrength, "CShaderArgValFLOAT", "bump strength", "27", "Normal"),
  REA_MEMBER(sp_ptxBumpMap, "CShaderArgValTexture", "bump map", "20", "Normal"),
  REA_MEMBER(sp_idBumpUVMap, "CShaderArgValUVMap", "bump uvmap", "21", "Normal"),
  REA_MEMBER(sp_fBumpStretchU, "CShaderArgValFLOAT", "bump stretch U", "23", "Normal"),
  REA_MEMBER(sp_fBumpStretchV, "CShaderArgValFLOAT", "bump stretch V", "24", "Normal"),
  REA_MEMBER(sp_fBumpOffsetU, "CShaderArgValFLOAT", "bump offset U", "25", "Normal"),
  REA_MEMBER(sp_fBumpOffsetV, "CShaderArgValFLOAT", "bump offset V", "26", "Normal"),
  REA_MEMBER(sp_ptxHeight, "CShaderArgValTexture", "height map", "30", "Normal"),
  REA_MEMBER(sp_fHeightBias, "CShaderArgValFLOAT", "height bias", "31", "Normal"),
  REA_MEMBER(sp_fShadeAlpha, "CShaderArgValFLOAT", "shade strength", "12", "Shade"),
  REA_MEMBER(sp_ptxShade, "CShaderArgValTexture", "shade texture", "10", "Shade"),
  REA_MEMBER(sp_idShadeUVMap, "CShaderArgValUVMap", "shade uvmap", "11", "Shade"),
  REA_MEMBER(sp_fShadeStretchU, "CShaderArgValFLOAT", "shade stretch U", "13", "Shade"),
  REA_MEMBER(sp_fShadeStretchV, "CShaderArgValFLOAT", "shade stretch V", "14", "Shade"),
  REA_MEMBER(sp_fShadeOffsetU, "CShaderArgValFLOAT", "shade offset U", "15", "Shade"),
  REA_MEMBER(sp_fShadeOffsetV, "CShaderArgValFLOAT", "shade offset V", "16", "Shade"),
};

// Formats count separately for each class, so the 7 of the shade arguments and the 7 of the
// reflection arguments have nothing to do with each other. Each lies above the formats its
// mdPostRead tests, which are 2 and 5 for shade and 4 for reflection, so content read at the
// current format is clamped but not converted. A change in how a member is stored calls for a
// higher number here and a matching test in that class's mdPostRead. Unlike the poly-bump records,
// none of these gives a former name. The shader records carry neither members nor a format.
constexpr SDeclRecord _adrReflectiveShaders[] = {
  mdStruct<CSpecularShaderArgs>("CSpecularShaderArgs")
    .Base("CShaderCommonParams")
    .Format(14)
    .Members(_admSpecularShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CSpecularShaderArgs>()),
  mdStruct<CShadeShaderArgs>("CShadeShaderArgs")
    .Base("CShaderCommonParams")
    .Format(7)
    .Members(_admShadeShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CShadeShaderArgs>()),
  mdStruct<CReflectionShaderArgs>("CReflectionShaderArgs")
    .Base("CShaderCommonParams")
    .Format(7)
    .Members(_admReflectionShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CReflectionShaderArgs>()),
  mdStruct<CSpecularShader>("CSpecularShader").Base("CShader"),
  mdStruct<CShadeShader>("CShadeShader").Base("CShader"),
  mdStruct<CReflectionShader>("CReflectionShader").Base("CShader"),
};

}  // namespace

// Stands outside the unnamed namespace but in the same source file, since the record table it
// names is visible only here. A further reflective class needs a record in that table to become
// part of the block; a member table alone is not enough.
MD_DECLARE_BLOCK("Shaders", "Reflective/ReflectiveShaders", _adrReflectiveShaders);
