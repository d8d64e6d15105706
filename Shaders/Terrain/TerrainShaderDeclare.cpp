// The terrain shader and its arguments as reflected classes.

#include "Shaders/Terrain/TerrainShader.h"
#include "Shaders/ArgsMemberDeclare.h"
#include "Engine/Graphics/Shader/Args/ShaderArgsStoredFormat.h"

namespace {

// Fixes the class argument so that a row names just the member. Kind is passed as the text of the
// value class's name, and the identifier is text as well, so the compiler compares neither with
// the member's real type.
#define TSA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CTerrainShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Rows follow the order in which the class declares its members, not the order of the identifiers:
// the colour of layer 1 has "16" yet comes before its texture with "10". The tens digit picks the
// group, so layer 3 uses 30 to 36 and 38, and the shades start at 60 and 70. Mask arguments take 1
// to 6. The units digit means the same in each layer: 0 texture, 1 UV map, 2 and 3 stretch, 4 and
// 5 offset, 6 colour, 8 rotation. No layer uses 7, and layers 4 and 5 have no 48 or 58.
// Identifiers must stay unique across the table.
constexpr SDeclMember _admTerrainShaderArgs[] = {
  TSA_MEMBER(ts_ptxMask, "CShaderArgValTexture", "mask texture", "1", "Mask"),
  TSA_MEMBER(ts_idUVMapM, "CShaderArgValUVMap", "mask uvmap", "2", "Mask"),
  TSA_MEMBER(ts_fMulMaskU, "CShaderArgValFLOAT", "mask stretch U", "3", "Mask"),
  TSA_MEMBER(ts_fMulMaskV, "CShaderArgValFLOAT", "mask stretch V", "4", "Mask"),
  TSA_MEMBER(ts_fAddMaskU, "CShaderArgValFLOAT", "mask offset U", "5", "Mask"),
  TSA_MEMBER(ts_fAddMaskV, "CShaderArgValFLOAT", "mask offset V", "6", "Mask"),
  TSA_MEMBER(ts_colLayer1, "CShaderArgValCOLOR", "1 layer color", "16", "Layer 1"),
  TSA_MEMBER(ts_ptxLayer1, "CShaderArgValTexture", "1 layer texture", "10", "Layer 1"),
  TSA_MEMBER(ts_idUVMapL1, "CShaderArgValUVMap", "1 layer uvmap", "11", "Layer 1"),
  TSA_MEMBER(ts_fMulLyr1U, "CShaderArgValFLOAT", "1 layer stretch U", "12", "Layer 1"),
  TSA_MEMBER(ts_fMulLyr1V, "CShaderArgValFLOAT", "1 layer stretch V", "13", "Layer 1"),
  TSA_MEMBER(ts_fAddLyr1U, "CShaderArgValFLOAT", "1 layer offset U", "14", "Layer 1"),
  TSA_MEMBER(ts_fAddLyr1V, "CShaderArgValFLOAT", "1 layer offset V", "15", "Layer 1"),
  TSA_MEMBER(ts_fRotLyr1, "CShaderArgValFLOAT", "1 layer rotation", "18", "Layer 1"),
  TSA_MEMBER(ts_colLayer2, "CShaderArgValCOLOR", "2 layer color", "26", "Layer 2"),
  TSA_MEMBER(ts_ptxLayer2, "CShaderArgValTexture", "2 layer texture", "20", "Layer 2"),
  TSA_MEMBER(ts_idUVMapL2, "CShaderArgValUVMap", "2 layer uvmap", "21", "Layer 2"),
  TSA_MEMBER(ts_fMulLyr2U, "CShaderArgValFLOAT", "2 layer stretch U", "22", "Layer 2"),
  TSA_MEMBER(ts_fMulLyr2V, "CShaderArgValFLOAT", "2 layer stretch V", "23", "Layer 2"),
  TSA_MEMBER(ts_fAddLyr2U, "CShaderArgValFLOAT", "2 layer offset U", "24", "Layer 2"),
  TSA_MEMBER(ts_fAddLyr2V, "CShaderArgValFLOAT", "2 layer offset V", "25", "Layer 2"),
  TSA_MEMBER(ts_fRotLyr2, "CShaderArgValFLOAT", "2 layer rotation", "28", "Layer 2"),
  TSA_MEMBER(ts_colLayer3, "CShaderArgValCOLOR", "3 layer color", "36", "Layer 3"),
  TSA_MEMBER(ts_ptxLayer3, "CShaderArgValTexture", "3 layer texture", "30", "Layer 3"),
  TSA_MEMBER(ts_idUVMapL3, "CShaderArgValUVMap", "3 layer uvmap", "31", "Layer 3"),
  TSA_MEMBER(ts_fMulLyr3U, "CShaderArgValFLOAT", "3 layer stretch U", "32", "Layer 3"),
  TSA_MEMBER(ts_fMulLyr3V, "CShaderArgValFLOAT", "3 layer stretch V", "33", "Layer 3"),
  TSA_MEMBER(ts_fAddLyr3U, "CShaderArgValFLOAT", "3 layer offset U", "34", "Layer 3"),
  TSA_MEMBER(ts_fAddLyr3V, "CShaderArgValFLOAT", "3 layer offset V", "35", "Layer 3"),
  TSA_MEMBER(ts_fRotLyr3, "CShaderArgValFLOAT", "3 layer rotation", "38", "Layer 3"),
  TSA_MEMBER(ts_colLayer4, "CShaderArgValCOLOR", "4 layer color", "46", "Layer 4"),
  TSA_MEMBER(ts_ptxLayer4, "CShaderArgValTexture", "4 layer texture", "40", "Layer 4"),
  TSA_MEMBER(ts_idUVMapL4, "CShaderArgValUVMap", "4 layer uvmap", "41", "Layer 4"),
  TSA_MEMBER(ts_fMulLyr4U, "CShaderArgValFLOAT", "4 layer stretch U", "42", "Layer 4"),
  TSA_MEMBER(ts_fMulLyr4V, "CShaderArgValFLOAT", "4 layer stretch V", "43", "Layer 4"),
  TSA_MEMBER(ts_fAddLyr4U, "CShaderArgValFLOAT", "4 layer offset U", "44", "Layer 4"),
  TSA_MEMBER(ts_fAddLyr4V, "CShaderArgValFLOAT", "4 layer offset V", "45", "Layer 4"),
  TSA_MEMBER(ts_colLayer5, "CShaderArgValCOLOR", "5 layer color", "56", "Layer 5"),
  TSA_MEMBER(ts_ptxLayer5, "CShaderArgValTexture", "5 layer texture", "50", "Layer 5"),
  TSA_MEMBER(ts_idUVMapL5, "CShaderArgValUVMap", "5 layer uvmap", "51", "Layer 5"),
  TSA_MEMBER(ts_fMulLyr5U, "CShaderArgValFLOAT", "5 layer stretch U", "52", "Layer 5"),
  TSA_MEMBER(ts_fMulLyr5V, "CShaderArgValFLOAT", "5 layer stretch V", "53", "Layer 5"),
  TSA_MEMBER(ts_fAddLyr5U, "CShaderArgValFLOAT", "5 layer offset U", "54", "Layer 5"),
  TSA_MEMBER(ts_fAddLyr5V, "CShaderArgValFLOAT", "5 layer offset V", "55", "Layer 5"),
  TSA_MEMBER(ts_ptxShade1, "CShaderArgValTexture", "1 shade texture", "60", "Shade 1"),
  TSA_MEMBER(ts_idUVMapS1, "CShaderArgValUVMap", "1 shade uvmap", "61", "Shade 1"),
  TSA_MEMBER(ts_fMulShd1U, "CShaderArgValFLOAT", "1 shade stretch U", "62", "Shade 1"),
  TSA_MEMBER(ts_fMulShd1V, "CShaderArgValFLOAT", "1 shade stretch V", "63", "Shade 1"),
  TSA_MEMBER(ts_fAddShd1U, "CShaderArgValFLOAT", "1 shade offset U", "64", "Shade 1"),
  TSA_MEMBER(ts_fAddShd1V, "CShaderArgValFLOAT", "1 shade offset V", "65", "Shade 1"),
  TSA_MEMBER(ts_ptxShade2, "CShaderArgValTexture", "2 shade texture", "70", "Shade 2"),
  TSA_MEMBER(ts_idUVMapS2, "CShaderArgValUVMap", "2 shade uvmap", "71", "Shade 2"),
  TSA_MEMBER(ts_fMulShd2U, "CShaderArgValFLOAT", "2 shade stretch U", "72", "Shade 2"),
  TSA_MEMBER(ts_fMulShd2V, "CShaderArgValFLOAT", "2 shade stretch V", "73", "Shade 2"),
  TSA_MEMBER(ts_fAddShd2U, "CShaderArgValFLOAT", "2 shade offset U", "74", "Shade 2"),
  TSA_MEMBER(ts_fAddShd2V, "CShaderArgValFLOAT", "2 shade offset V", "75", "Shade 2"),
};

// The argument class is at format 5, and its operations are the kind that note the stored format.
// mdPostRead takes no parameter, yet it has to tell older data from new to treat the layer colours
// correctly, so plain operations would not be enough here. The shader's own record has neither
// members nor a format because the class adds no data. Its base is given as CShader although the
// C++ base is the CArgumentOnlyShader template, so the template does not appear in the reflected
// chain.
constexpr SDeclRecord _adrTerrainShader[] = {
  mdStruct<CTerrainShaderArgs>("CTerrainShaderArgs")
    .Base("CShaderArgs")
    .Format(5)
    .Members(_admTerrainShaderArgs)
    .Operations(shaArgsOperationsNotingFormat<CTerrainShaderArgs>()),
  mdStruct<CTerrainShader>("CTerrainShader").Base("CShader"),
};

}  // namespace

// Puts both records under the module name "Shaders", the name that mdDeclareModuleBlocks is given
// before these classes are looked up by their text names. The table has static storage, so it
// stays valid for the whole run.
MD_DECLARE_BLOCK("Shaders", "Terrain/TerrainShader", _adrTerrainShader);
