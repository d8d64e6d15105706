// The texture bakers as reflected types: stored with their owners (the
// bakers a baker or a layer holds are written and read with it), copied
// and edited member by member.

#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Graphics/Texture/Bakers/Layers/MultiLayerBaker.h"
#include "Engine/Graphics/Texture/Bakers/Mix/MixTexturesBaker.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Graphics/Texture/Bakers/Terrain/TerrainTextureBaker.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each row gives the constant, its spelling and the text to display. The table is tied to the enum
// only by its mdEnum record in _adrBakers, and members refer to it by the name given there, so a
// new blend type needs a row here before reflection can name it.
constexpr SDeclEnumEntry _adeeLayerBlendType[] = {
  {LBT_OPAQUE, "LBT_OPAQUE", "Opaque"},
  {LBT_INVERT_OPAQUE, "LBT_INVERT_OPAQUE", "Invert opaque"},
  {LBT_BLEND, "LBT_BLEND", "Blend"},
  {LBT_SHADE, "LBT_SHADE", "Shade"},
  {LBT_ADD, "LBT_ADD", "Add"},
  {LBT_MULTIPLY, "LBT_MULTIPLY", "Multiply"},
  {LBT_INVERSE_MULTIPLY, "LBT_INVERSE_MULTIPLY", "Inverse multiply"},
  {LBT_GRAYFADE, "LBT_GRAYFADE", "Gray fade"},
};
// Registered with mdFlagSet, where the other four tables use mdEnum: the entries are flags, so one
// value can hold LC_R and LC_A together.
constexpr SDeclEnumEntry _adeeLayerChannels[] = {
  {LC_R, "LC_R", "R"}, {LC_G, "LC_G", "G"}, {LC_B, "LC_B", "B"}, {LC_A, "LC_A", "A"},
};
// Serves the lb_mapMaskAlphaPolicy member of CLayerBlending. The first five policies only pick
// where the mask comes from; the last also gives the RGB channels a use of their own.
constexpr SDeclEnumEntry _adeeMaskAlphaPolicy[] = {
  {MAP_ALPHA_MASKS, "MAP_ALPHA_MASKS", "Alpha masks"},
  {MAP_R_MASKS, "MAP_R_MASKS", "R masks"},
  {MAP_G_MASKS, "MAP_G_MASKS", "G masks"},
  {MAP_B_MASKS, "MAP_B_MASKS", "B masks"},
  {MAP_RGB_MASKS, "MAP_RGB_MASKS", "RGB average masks"},
  {MAP_ALPHA_MASKS_RGB_SHADES, "MAP_ALPHA_MASKS_RGB_SHADES", "Alpha masks, RGB shades"},
};
// A separate list from LayerBlendType, although five modes appear in both: blend, shade, add,
// multiply and gray fade. The opaque and inverse modes exist only for layers, the two
// single-texture modes only for mixes, so a value of one enum must not be stored as the other.
constexpr SDeclEnumEntry _adeeMixTexturesMode[] = {
  {MTM_BLEND, "MTM_BLEND", "Blend"},
  {MTM_SHADE, "MTM_SHADE", "Shade"},
  {MTM_ADD, "MTM_ADD", "Add"},
  {MTM_MULTIPLY, "MTM_MULTIPLY", "Multiply"},
  {MTM_GRAYFADE, "MTM_GRAYFADE", "GrayFade"},
  {MTM_TEXTURE_1, "MTM_TEXTURE_1", "Texture 1"},
  {MTM_TEXTURE_2, "MTM_TEXTURE_2", "Texture 2"},
};
constexpr SDeclEnumEntry _adeeBakeDestinationChannel[] = {
  {BDC_RGB, "BDC_RGB", "RGB channels"},
  {BDC_R, "BDC_R", "R channel"},
  {BDC_G, "BDC_G", "G channel"},
  {BDC_B, "BDC_B", "B channel"},
  {BDC_A, "BDC_A", "A channel"},
};

// Block indices of the pointer-like types below.
#define BK_PTR_TEXTURE mdByIndex(0)
// A list of bakers, as CArrayBaker holds; index 2 is a single baker pointer. The numbers must
// match the first arguments of the records in _adrBakers, or members declared with these macros
// would take on another record's type.
#define BK_BAKER_LIST mdByIndex(1)
#define BK_BAKER_POINTER mdByIndex(2)
#define BK_LAYER_LIST mdByIndex(3)
#define BK_TERRAIN_SURFACE mdByIndex(4)

constexpr SDeclMember _admSimpleColor[] = {
  MD_MEMBER(CTextureBakerSimpleColor, tb_colColor, "COLOR").Display("Color").Alias("1"),
};
constexpr SDeclMember _admSimpleTexture[] = {
  MD_MEMBER(CTextureBakerSimpleTexture, tb_colColor, "COLOR").Display("Color").Alias("1"),
  MD_MEMBER(CTextureBakerSimpleTexture, tb_ptxTexture, BK_PTR_TEXTURE).Display("Texture").Alias("2"),
  MD_MEMBER(CTextureBakerSimpleTexture, tb_fStretchU, "FLOAT").Display("Stretch u").Alias("3"),
  MD_MEMBER(CTextureBakerSimpleTexture, tb_fStretchV, "FLOAT").Display("Stretch v").Alias("4"),
};
// MDF_OWNS marks the bakers in the list as belonging to this one. The flag is set on each baker
// and layer member in these tables, while textures and the terrain surface, held through Ptr and
// possibly shared, go without it.
constexpr SDeclMember _admArray[] = {
  MD_MEMBER(CArrayBaker, tb_ctbBakers, BK_BAKER_LIST).Display("Bakers").Alias("1").Flags(MDF_OWNS),
};
// The four members that the plain and the height gradient have in common. Only the class and the
// text of the first member vary, so a change here alters both types at once.
#define BK_GRADIENT_MEMBERS(Class, strGradient)                                                       \
  MD_MEMBER(Class, tb_grGradient, "CGradient").Display(strGradient).Alias("1"),                       \
  MD_MEMBER(Class, tb_fDisplace, "FLOAT").Display("Displace").Alias("2"),                             \
  MD_MEMBER(Class, tb_fDisplaceStretch, "FLOAT").Display("Displace stretch").Alias("3"),              \
  MD_MEMBER(Class, tb_ptxNoiseTexture, BK_PTR_TEXTURE).Display("Noise texture").Alias("4")
constexpr SDeclMember _admGradient[] = {BK_GRADIENT_MEMBERS(CGradientBaker, "Gradient")};
// Lists all four members again because the record of this type names CTextureBaker as its base,
// and that record declares no members to inherit.
constexpr SDeclMember _admHeightGradient[] = {BK_GRADIENT_MEMBERS(CHeightGradientBaker, "Height gradient")};
// Written out instead of using the macro because the negative slope switch sits second. It has
// alias 5, so the other four members keep the aliases 1 to 4 they have in the other gradients; the
// alias, not the position, is what stays the same across the three tables.
constexpr SDeclMember _admSlopeGradient[] = {
  MD_MEMBER(CSlopeGradientBaker, tb_grGradient, "CGradient").Display("Slope gradient").Alias("1"),
  MD_MEMBER(CSlopeGradientBaker, tb_bAllowNegativeSlope, "BOOL").Display("Allow negative slope").Alias("5"),
  MD_MEMBER(CSlopeGradientBaker, tb_fDisplace, "FLOAT").Display("Displace").Alias("2"),
  MD_MEMBER(CSlopeGradientBaker, tb_fDisplaceStretch, "FLOAT").Display("Displace stretch").Alias("3"),
  MD_MEMBER(CSlopeGradientBaker, tb_ptxNoiseTexture, BK_PTR_TEXTURE).Display("Noise texture").Alias("4"),
};
// Both mixed bakers are owned, each through its own pointer, so they are two separate objects even
// when their settings are equal.
constexpr SDeclMember _admMixTextures[] = {
  MD_MEMBER(CTextureBakerMixTextures, tb_mtmMixMode, "MixTexturesMode").Display("Mix mode").Alias("1"),
  MD_MEMBER(CTextureBakerMixTextures, tb_fOpacity, "FLOAT").Display("Opacity").Alias("2"),
  MD_MEMBER(CTextureBakerMixTextures, tb_strSwizzle1, "CString").Display("RGBA Swizzle 1").Alias("3"),
  MD_MEMBER(CTextureBakerMixTextures, tb_strSwizzle2, "CString").Display("RGBA Swizzle 2").Alias("4"),
  MD_MEMBER(CTextureBakerMixTextures, tb_strMask, "CString").Display("RGBA mask").Alias("5"),
  MD_MEMBER(CTextureBakerMixTextures, tb_ptbTextureBaker1, BK_BAKER_POINTER).Display("Mix baker 1").Alias("6")
    .Flags(MDF_OWNS),
  MD_MEMBER(CTextureBakerMixTextures, tb_ptbTextureBaker2, BK_BAKER_POINTER).Display("Mix baker 2").Alias("7")
    .Flags(MDF_OWNS),
};
// The blend type is shown second but has alias 8, while the members after it go on with 2, 3 and
// 4. Aliases therefore cannot be worked out from the order of the rows, and a new member needs one
// not yet used in its table.
constexpr SDeclMember _admLayerBlending[] = {
  MD_MEMBER(CLayerBlending, lb_colCanvasClear, "COLOR").Display("Clear color").Alias("1"),
  MD_MEMBER(CLayerBlending, lb_lmmMixMode, "LayerBlendType").Display("Blend type").Alias("8"),
  MD_MEMBER(CLayerBlending, lb_lcChannels, "LayerChannels").Display("Active channels").Alias("2"),
  MD_MEMBER(CLayerBlending, lb_strChannelSwizzling, "CString").Display("Channel swizzling").Alias("3"),
  MD_MEMBER(CLayerBlending, lb_mapMaskAlphaPolicy, "MaskAlphaPolicy").Display("Mask alpha policy").Alias("4"),
};
// Texture and mask are owned baker pointers, whereas the blending settings are a CLayerBlending
// held by value, named by its type and needing no ownership flag.
constexpr SDeclMember _admBakeLayer[] = {
  MD_MEMBER(CBakeLayer, bl_strLayerName, "CString").Display("Name").Alias("1"),
  MD_MEMBER(CBakeLayer, bl_bActive, "BOOL").Display("Active").Alias("2"),
  MD_MEMBER(CBakeLayer, bl_ctbTextureBaker, BK_BAKER_POINTER).Display("Texture").Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CBakeLayer, bl_ctbMaskBaker, BK_BAKER_POINTER).Display("Mask").Alias("4").Flags(MDF_OWNS),
  MD_MEMBER(CBakeLayer, bl_lbLayerBlending, "CLayerBlending").Display("Blending").Alias("5"),
};
constexpr SDeclMember _admMultiLayer[] = {
  MD_MEMBER(CMultiLayerBaker, tb_cblLayers, BK_LAYER_LIST).Display("Layers").Alias("1").Flags(MDF_OWNS),
};
constexpr SDeclMember _admTerrainTexture[] = {
  MD_MEMBER(CTextureBakerTerrainTexture, tb_bdcDestination, "BakeDestinationChannel").Display("Destination channel")
    .Alias("2"),
  MD_MEMBER(CTextureBakerTerrainTexture, tb_ptsTerrainSurface, BK_TERRAIN_SURFACE).Display("Terrain surface").Alias("1"),
};

// Points at record 5 of _adrBakers, the mdGetName method of CBakeLayer; the terrain baker's link
// below points at record 6 in the same way. Both numbers have to follow their records if these are
// ever moved.
constexpr SDeclTypeLink _adtlBakeLayerMethods[] = {mdByIndex(5)};
constexpr SDeclTypeLink _adtlTerrainTextureMethods[] = {mdByIndex(6)};

// The first seven records are reached by index, 0 to 6, so their order is fixed and a new indexed
// record belongs right after them with number 7. The enum and struct records that follow are
// referred to by name, for example "MixTexturesMode" in _admMixTextures, so a spelling here must
// agree with the strings in the member tables.
constexpr SDeclRecord _adrBakers[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdDynamicContainerType(1, "CDynamicContainer<CTextureBaker>", "CTextureBaker"),
  mdPointerType(2, "CTextureBaker*", "CTextureBaker"),
  mdDynamicContainerType(3, "CDynamicContainer<CBakeLayer>", "CBakeLayer"),
  mdSmartPointerType(4, "Ptr<CTerrainSurface>", "CTerrainSurface"),
  MD_METHOD(5, CBakeLayer, mdGetName, "CString"),
  MD_METHOD(6, CTextureBakerTerrainTexture, mdGetName, "CString"),
  mdEnum<LayerBlendType>("LayerBlendType", _adeeLayerBlendType),
  mdFlagSet<LayerChannels>("LayerChannels", _adeeLayerChannels),
  mdEnum<MaskAlphaPolicy>("MaskAlphaPolicy", _adeeMaskAlphaPolicy),
  mdEnum<MixTexturesMode>("MixTexturesMode", _adeeMixTexturesMode),
  mdEnum<BakeDestinationChannel>("BakeDestinationChannel", _adeeBakeDestinationChannel),
  mdStruct<CTextureBaker>("CTextureBaker").Base("CObject"),
  mdStruct<CTextureBakerSimpleColor>("CTextureBakerSimpleColor").Base("CTextureBaker").Display("Color")
    .Members(_admSimpleColor),
  mdStruct<CTextureBakerSimpleTexture>("CTextureBakerSimpleTexture").Base("CTextureBaker").Display("Texture")
    .Members(_admSimpleTexture),
  mdStruct<CArrayBaker>("CArrayBaker").Base("CTextureBaker").Display("Array").Members(_admArray),
  mdStruct<CGradientBaker>("CGradientBaker").Base("CTextureBaker").Display("Gradient").Members(_admGradient),
  mdStruct<CHeightGradientBaker>("CHeightGradientBaker").Base("CTextureBaker").Display("Height gradient")
    .Members(_admHeightGradient),
  mdStruct<CSlopeGradientBaker>("CSlopeGradientBaker").Base("CTextureBaker").Display("Slope gradient")
    .Members(_admSlopeGradient),
  mdStruct<CTextureBakerMixTextures>("CTextureBakerMixTextures").Base("CTextureBaker").Display("Mix textures")
    .Members(_admMixTextures),
  mdStruct<CLayerBlending>("CLayerBlending").Members(_admLayerBlending),
  mdStruct<CBakeLayer>("CBakeLayer").Base("CObject").Display("Layer").Members(_admBakeLayer)
    .Methods(_adtlBakeLayerMethods),
  mdStruct<CMultiLayerBaker>("CMultiLayerBaker").Base("CTextureBaker").Display("Multi layer").Members(_admMultiLayer),
  mdStruct<CTextureBakerTerrainTexture>("CTextureBakerTerrainTexture").Base("CTextureBaker").Display("Distribution")
    .Members(_admTerrainTexture).Methods(_adtlTerrainTextureMethods),
};

}  // namespace

// The tables above are local to this source, so this declaration is the one way the rest of the
// engine gets to see them.
MD_DECLARE_BLOCK("Engine", "Graphics/TextureBakers", _adrBakers);
