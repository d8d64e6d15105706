// The texture classes and vocabulary as reflected types.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTexture::mdGetDataType(void) const { return mdTypeOf<CTexture>(); }
CDataType *CBaseTexture::mdGetDataType(void) const { return mdTypeOf<CBaseTexture>(); }

namespace {
constexpr SDeclEnumEntry _adeeTexFlags[] = {
  {0x1, "TXF_MIPMAPS", "mipmaps"}, {0x2, "TXF_CUBEMAP", ""}, {0x4, "TXF_CONSTANT", "constant"},
  {0x8, "TXF_RESIDENT", "resident"}, {0x10, "TXF_LIGHTMAP", ""}, {0x20, "TXF_PACKED", ""},
  {0x40, "TXF_ALTDXTC", ""}, {0x80, "TXF_NORMAP", "normalmap"}, {0x100, "TXF_ATLAS", "atlas"},
  {0x200, "TXF_SPLIT", ""}, {0x400, "TXF_NOPWL", "NoPWL"}, {0x4000000, "TXF_ATLASINGCHECKED", ""},
  {0x8000000, "TXF_WASSPLIT", ""}, {0x10000000, "TXF_DONTPACK", ""}, {0x20000000, "TXF_ACQUIRED", ""},
  {0x40000000, "TXF_MODIFIED", ""}, {(SLONG)0x80000000, "TXF_RELEASE", ""},
};
constexpr SDeclEnumEntry _adeeTexFormat[] = {
  {0, "TXF_NONE", ""}, {1, "TXF_YV12", ""}, {2, "TXF_RGB8", "opaque (32-bit)"},
  {3, "TXF_RGBA8", "translucent (32-bit)"}, {4, "TXF_RGB5", "opaque (16-bit)"},
  {5, "TXF_RGBA4", "translucent (16-bit)"}, {6, "TXF_LA8", "grayscale translucent (16-bit)"},
  {7, "TXF_L8", "grayscale opaque (8-bit)"}, {8, "TXF_A8", "alpha only (8-bit)"},
  {9, "TXF_RGBc", "compressed opaque (4-bit)"}, {10, "TXF_RGBAc", "compressed translucent (8-bit)"},
  {11, "TXF_RGBcA", ""}, {12, "TXF_RGBE8", "HDR opaque (32-bit)"},
};

constexpr SDeclMember _admPlatformMip[] = {
  MD_MEMBER(CPlatformMip, pm_ePlatforms, "EPlatform").Display("Platform"),
  MD_MEMBER(CPlatformMip, pm_i1stMip, "INDEX").Display("First mipmap"),
  MD_MEMBER(CPlatformMip, pm_bCompress, "BOOL").Display("Compress"),
};
constexpr SDeclMember _admBaseTexture[] = {
  MD_MEMBER(CBaseTexture, tx_pixWidth, "PIX").Display("Width"),
  MD_MEMBER(CBaseTexture, tx_pixHeight, "PIX").Display("Height"),
  MD_MEMBER(CBaseTexture, tx_ulFlags, "TexFlags").Display("Flags"),
  MD_MEMBER(CBaseTexture, tx_eFormat, "TexFormat").Display("Format"),
  MD_MEMBER(CBaseTexture, tx_aubContent, mdByIndex(0)),
  MD_MEMBER(CBaseTexture, tx_eWrapU, "GfxTexWrap").Display("U wrapping"),
  MD_MEMBER(CBaseTexture, tx_eWrapV, "GfxTexWrap").Display("V wrapping"),
  MD_MEMBER(CBaseTexture, tx_colBorder, "COLOR").Display("Border color"),
  MD_MEMBER(CBaseTexture, tx_fMaxValue, "FLOAT").Display("Max value"),
  MD_MEMBER(CBaseTexture, tx_apmPlatformMips, mdByIndex(1)).Display("Platform flags"),
};
constexpr SDeclMember _admStaticTexture[] = {
  MD_MEMBER(CStaticTexture, tx_idAtlasGroup, "IDENT").Display("Atlas group"),
  MD_MEMBER(CStaticTexture, tx_vUVmad, "Vector4f"),
  MD_MEMBER(CStaticTexture, tx_tmLastUsage, "Time"),
};

constexpr SDeclRecord _adrTextures[] = {
  mdStaticArrayType(0, "CStaticArray<UBYTE>", "UBYTE"),
  mdStaticArrayType(1, "CStaticArray<CPlatformMip>", "CPlatformMip"),
  mdFlagSet<TexFlags>("TexFlags", _adeeTexFlags),
  mdEnum<TexFormat>("TexFormat", _adeeTexFormat),
  mdStruct<CPlatformMip>("CPlatformMip").Members(_admPlatformMip),
  mdStruct<CTexture>("CTexture").Base("CResource"),
  mdStruct<CBaseTexture>("CBaseTexture").Base("CTexture").Format(TEX_BASE_FORMAT).Members(_admBaseTexture),
  mdStruct<CStaticTexture>("CStaticTexture").Base("CBaseTexture").Members(_admStaticTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/Textures", _adrTextures);
