// The multi-layer shader and its arguments as reflected types.
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include "Shaders/ArgsMemberDeclare.h"

namespace {

// Fixes the owning class, so that a row below gives just the member, the kind of value as text,
// the display name, the ID and the group. Member goes on to SHA_ARG_MEMBER as a bare token, not as
// a string, so a row must use the exact spelling of the field in CMultiLayerShaderArgs. The ID is
// text too, even though it is written in digits.
#define MLA_MEMBER(Member, Kind, strDisplay, strID, strGroup) \
  SHA_ARG_MEMBER(CMultiLayerShaderArgs, Member, Kind, strDisplay, strID, strGroup)

// Layer N takes the IDs from (N + 2) * 100 on: layer 1 starts at 300, layer 5 at 700. Within a
// layer +0 is the diffuse texture, +1 its UV map, +2 and +3 the stretch, +4 and +5 the offset, +7
// the normal map, +8 the bump bias, +9 the maximum distance and +10 the bump stretch, so layer 3's
// bump bias is 508. No two rows share an ID, and they are not sorted: 310 stands before 309. Layer
// 5 has no bump stretch, as Render has just the four floats of vertex register 22 for them.
constexpr SDeclMember _admMultiLayerShaderArgs[] = {
  MLA_MEMBER(sp_ptxMask, "CShaderArgValTexture", "mask texture", "103", "Mask"),
  MLA_MEMBER(sp_idMaskUVMap, "CShaderArgValUVMap", "mask uvmap", "104", "Mask"),
  MLA_MEMBER(sp_ptxLight, "CShaderArgValTexture", "light map", "200", "Lightmap"),
  MLA_MEMBER(sp_idLightUVMap, "CShaderArgValUVMap", "light uvmap", "201", "Lightmap"),
  MLA_MEMBER(sp_ptxShade, "CShaderArgValTexture", "shade texture", "800", "Shade"),
  MLA_MEMBER(sp_idShadeUVMap, "CShaderArgValUVMap", "shade uvmap", "801", "Shade"),
  MLA_MEMBER(sp_fShadeStretchU, "CShaderArgValFLOAT", "shade stretch U", "802", "Shade"),
  MLA_MEMBER(sp_fShadeStretchV, "CShaderArgValFLOAT", "shade stretch V", "803", "Shade"),
  MLA_MEMBER(sp_fShadeOffsetU, "CShaderArgValFLOAT", "shade offset U", "804", "Shade"),
  MLA_MEMBER(sp_fShadeOffsetV, "CShaderArgValFLOAT", "shade offset V", "805", "Shade"),
  MLA_MEMBER(sp_fShadeRotation, "CShaderArgValFLOAT", "shade rotation", "806", "Shade"),
  MLA_MEMBER(sp_fDetailPower, "CShaderArgValFLOAT", "detail power", "807", "Shade"),
  MLA_MEMBER(sp_slFadeRatio, "CShaderArgValSLONG", "distance fade ratio", "808", "Shade"),
  MLA_MEMBER(sp_ptxLayer1, "CShaderArgValTexture", "layer 1 diffuse", "300", "Layer 1"),
  MLA_MEMBER(sp_ptxLayer1Normap, "CShaderArgValTexture", "layer 1 normalmap", "307", "Layer 1"),
  MLA_MEMBER(sp_idLayer1UVMap, "CShaderArgValUVMap", "layer 1 uvmap", "301", "Layer 1"),
  MLA_MEMBER(sp_fLayer1StretchU, "CShaderArgValFLOAT", "layer 1 stretch U", "302", "Layer 1"),
  MLA_MEMBER(sp_fLayer1StretchV, "CShaderArgValFLOAT", "layer 1 stretch V", "303", "Layer 1"),
  MLA_MEMBER(sp_fLayer1OffsetU, "CShaderArgValFLOAT", "layer 1 offset U", "304", "Layer 1"),
  MLA_MEMBER(sp_fLayer1OffsetV, "CShaderArgValFLOAT", "layer 1 offset V", "305", "Layer 1"),
  MLA_MEMBER(sp_fLayer1BumpBias, "CShaderArgValFLOAT", "layer 1 bump bias", "308", "Layer 1"),
  MLA_MEMBER(sp_fLayer1BumpSize, "CShaderArgValFLOAT", "layer 1 bump stretch", "310", "Layer 1"),
  MLA_MEMBER(sp_fLayer1MaxDist, "CShaderArgValFLOAT", "layer 1 max distance", "309", "Layer 1"),
  MLA_MEMBER(sp_ptxLayer2, "CShaderArgValTexture", "layer 2 diffuse", "400", "Layer 2"),
  MLA_MEMBER(sp_ptxLayer2Normap, "CShaderArgValTexture", "layer 2 normalmap", "407", "Layer 2"),
  MLA_MEMBER(sp_idLayer2UVMap, "CShaderArgValUVMap", "layer 2 uvmap", "401", "Layer 2"),
  MLA_MEMBER(sp_fLayer2StretchU, "CShaderArgValFLOAT", "layer 2 stretch U", "402", "Layer 2"),
  MLA_MEMBER(sp_fLayer2StretchV, "CShaderArgValFLOAT", "layer 2 stretch V", "403", "Layer 2"),
  MLA_MEMBER(sp_fLayer2OffsetU, "CShaderArgValFLOAT", "layer 2 offset U", "404", "Layer 2"),
  MLA_MEMBER(sp_fLayer2OffsetV, "CShaderArgValFLOAT", "layer 2 offset V", "405", "Layer 2"),
  MLA_MEMBER(sp_fLayer2BumpBias, "CShaderArgValFLOAT", "layer 2 bump bias", "408", "Layer 2"),
  MLA_MEMBER(sp_fLayer2BumpSize, "CShaderArgValFLOAT", "layer 2 bump stretch", "410", "Layer 2"),
  MLA_MEMBER(sp_fLayer2MaxDist, "CShaderArgValFLOAT", "layer 2 max distance", "409", "Layer 2"),
  MLA_MEMBER(sp_ptxLayer3, "CShaderArgValTexture", "layer 3 diffuse", "500", "Layer 3"),
  MLA_MEMBER(sp_ptxLayer3Normap, "CShaderArgValTexture", "layer 3 normalmap", "507", "Layer 3"),
  MLA_MEMBER(sp_idLayer3UVMap, "CShaderArgValUVMap", "layer 3 uvmap", "501", "Layer 3"),
  MLA_MEMBER(sp_fLayer3StretchU, "CShaderArgValFLOAT", "layer 3 stretch U", "502", "Layer 3"),
  MLA_MEMBER(sp_fLayer3StretchV, "CShaderArgValFLOAT", "layer 3 stretch V", "503", "Layer 3"),
  MLA_MEMBER(sp_fLayer3OffsetU, "CShaderArgValFLOAT", "layer 3 offset U", "504", "Layer 3"),
  MLA_MEMBER(sp_fLayer3OffsetV, "CShaderArgValFLOAT", "layer 3 offset V", "505", "Layer 3"),
  MLA_MEMBER(sp_fLayer3BumpBias, "CShaderArgValFLOAT", "layer 3 bump bias", "508", "Layer 3"),
  MLA_MEMBER(sp_fLayer3BumpSize, "CShaderArgValFLOAT", "layer 3 bump stretch", "510", "Layer 3"),
  MLA_MEMBER(sp_fLayer3MaxDist, "CShaderArgValFLOAT", "layer 3 max distance", "509", "Layer 3"),
  MLA_MEMBER(sp_ptxLayer4, "CShaderArgValTexture", "layer 4 diffuse", "600", "Layer 4"),
  MLA_MEMBER(sp_ptxLayer4Normap, "CShaderArgValTexture", "layer 4 normalmap", "607", "Layer 4"),
  MLA_MEMBER(sp_idLayer4UVMap, "CShaderArgValUVMap", "layer 4 uvmap", "601", "Layer 4"),
  MLA_MEMBER(sp_fLayer4StretchU, "CShaderArgValFLOAT", "layer 4 stretch U", "602", "Layer 4"),
  MLA_MEMBER(sp_fLayer4StretchV, "CShaderArgValFLOAT", "layer 4 stretch V", "603", "Layer 4"),
  MLA_MEMBER(sp_fLayer4OffsetU, "CShaderArgValFLOAT", "layer 4 offset U", "604", "Layer 4"),
  MLA_MEMBER(sp_fLayer4OffsetV, "CShaderArgValFLOAT", "layer 4 offset V", "605", "Layer 4"),
  MLA_MEMBER(sp_fLayer4BumpBias, "CShaderArgValFLOAT", "layer 4 bump bias", "608", "Layer 4"),
  MLA_MEMBER(sp_fLayer4BumpSize, "CShaderArgValFLOAT", "layer 4 bump stretch", "610", "Layer 4"),
  MLA_MEMBER(sp_fLayer4MaxDist, "CShaderArgValFLOAT", "layer 4 max distance", "609", "Layer 4"),
  MLA_MEMBER(sp_ptxLayer5, "CShaderArgValTexture", "layer 5 diffuse", "700", "Layer 5"),
  MLA_MEMBER(sp_ptxLayer5Normap, "CShaderArgValTexture", "layer 5 normalmap", "707", "Layer 5"),
  MLA_MEMBER(sp_idLayer5UVMap, "CShaderArgValUVMap", "layer 5 uvmap", "701", "Layer 5"),
  MLA_MEMBER(sp_fLayer5StretchU, "CShaderArgValFLOAT", "layer 5 stretch U", "702", "Layer 5"),
  MLA_MEMBER(sp_fLayer5StretchV, "CShaderArgValFLOAT", "layer 5 stretch V", "703", "Layer 5"),
  MLA_MEMBER(sp_fLayer5OffsetU, "CShaderArgValFLOAT", "layer 5 offset U", "704", "Layer 5"),
  MLA_MEMBER(sp_fLayer5OffsetV, "CShaderArgValFLOAT", "layer 5 offset V", "705", "Layer 5"),
  MLA_MEMBER(sp_fLayer5BumpBias, "CShaderArgValFLOAT", "layer 5 bump bias", "708", "Layer 5"),
  MLA_MEMBER(sp_fLayer5MaxDist, "CShaderArgValFLOAT", "layer 5 max distance", "709", "Layer 5"),
};

// Two records, each naming its base class as text and carrying a format number of its own. The
// arguments record takes the member table above, which therefore has to be defined first. The
// shader record lists no members: its parameters reach Render in a separate CMultiLayerShaderArgs
// object, found there by dynamic_cast, and its program handles live in the global
// prj_mspMultiLayerPrograms rather than in the shader object. A new shader argument therefore
// needs a row in the member table, not a change to the shader record.
constexpr SDeclRecord _adrMultiLayerShader[] = {
  mdStruct<CMultiLayerShaderArgs>("CMultiLayerShaderArgs").Base("CShaderArgs").Format(6)
    .Members(_admMultiLayerShaderArgs),
  mdStruct<CMultiLayerShader>("CMultiLayerShader").Base("CShader").Format(1),
};

}  // namespace

// Hands both records over under a module name and a block name. The tables sit in an unnamed
// namespace and so have internal linkage: no other source file can refer to them by name, and this
// line is the one place that passes them on. It stands outside that namespace, at file scope, and
// has to follow the tables it uses.
MD_DECLARE_BLOCK("BrovikVimo_Project", "MultiLayer/MultiLayerShader", _adrMultiLayerShader);
