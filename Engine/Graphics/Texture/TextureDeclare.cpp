// The texture classes and vocabulary as reflected types.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CTexture::mdGetDataType(void) const { return mdTypeOf<CTexture>(); }
CDataType *CBaseTexture::mdGetDataType(void) const { return mdTypeOf<CBaseTexture>(); }

// Kinds inherit these operations; only the base part itself gets the
// texture's own steps, the rest goes the default way.
static void CopyBaseTexture(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags) {
  // The default copy goes first, so that mdCopy finds the members already transferred. When the
  // two types differ, or the part is not CBaseTexture itself, the default copy is all that
  // happens.
  mdCopyDefault(mdGetCurrentDuplicationContext(), pdtDest, pvDest, pdtSource, pvSource, ulFlags);
  if (pdtDest != mdTypeOf<CBaseTexture>() || pdtSource != pdtDest) return;
  static_cast<CBaseTexture *>(pvDest)->mdCopy(*static_cast<const CBaseTexture *>(pvSource));
}

// Runs the default collection, then the texture's own, and stops as soon as the first one raises
// an exception. The extra bytes mdCollect_t reports are added to the size statistic only when a
// collector is attached to the value.
static void CollectBaseTexture_t(CExceptionContext &ec, CMetaValue &mv) {
  mdCollectDefault_t(ec, mv);
  if (ec.HasException() || mv.mv_pvValue == nullptr || mv.mv_pdtStored != mdTypeOf<CBaseTexture>()) return;
  SQUAD sqBytes = 0;
  static_cast<CBaseTexture *>(mv.mv_pvValue)->mdCollect_t(ec, sqBytes);
  if (mv.mv_pogc != nullptr && sqBytes > 0) mv.mv_pogc->ogc_ulSizeStatistic += (ULONG)sqBytes;
}

namespace {
constexpr INDEX ctBaseTextureGlue = (INDEX)md_adoGlue<CBaseTexture>.size();
// Joins the generated operations and the three texture-specific ones into one table at compile
// time. The generated entries come first, followed by read, copy and collect. Another operation
// needs the + 3 raised in both places as well as its own assignment.
constexpr std::array<SDeclOperation, ctBaseTextureGlue + 3> MakeBaseTextureOperations(void) {
  std::array<SDeclOperation, ctBaseTextureGlue + 3> ado{};
  for (INDEX i = 0; i < ctBaseTextureGlue; i++) ado[i] = md_adoGlue<CBaseTexture>[i];
  ado[ctBaseTextureGlue] = {DTOB_READ, &mdOperationOf<&texReadBaseTexture_t>};
  ado[ctBaseTextureGlue + 1] = {DTOB_COPY, &mdOperationOf<&CopyBaseTexture>};
  ado[ctBaseTextureGlue + 2] = {DTOB_COLLECT, &mdOperationOf<&CollectBaseTexture_t>};
  return ado;
}
constexpr auto adoBaseTexture = MakeBaseTextureOperations();

// The numbers must agree with the TexFlags bits. The high ones, from 0x4000000 up, include state
// that the read and write steps set and clear themselves, such as TXF_WASSPLIT and TXF_MODIFIED.
// 0x80000000 does not fit a signed 32-bit value, hence the cast on the last entry.
constexpr SDeclEnumEntry _adeeTexFlags[] = {
  {0x1, "TXF_MIPMAPS", "mipmaps"}, {0x2, "TXF_CUBEMAP", ""}, {0x4, "TXF_CONSTANT", "constant"},
  {0x8, "TXF_RESIDENT", "resident"}, {0x10, "TXF_LIGHTMAP", ""}, {0x20, "TXF_PACKED", ""},
  {0x40, "TXF_ALTDXTC", ""}, {0x80, "TXF_NORMAP", "normalmap"}, {0x100, "TXF_ATLAS", "atlas"},
  {0x200, "TXF_SPLIT", ""}, {0x400, "TXF_NOPWL", "NoPWL"}, {0x4000000, "TXF_ATLASINGCHECKED", ""},
  {0x8000000, "TXF_WASSPLIT", ""}, {0x10000000, "TXF_DONTPACK", ""}, {0x20000000, "TXF_ACQUIRED", ""},
  {0x40000000, "TXF_MODIFIED", ""}, {(SLONG)0x80000000, "TXF_RELEASE", ""},
};
// Textures of version 10 and later hold these numbers directly, so renumbering an entry would
// change what existing files mean. Older ones go through RenumberOldFormat first: their number 8
// is TXF_RGBcA, which is 11 here, while 8 here is TXF_A8.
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
// mdByIndex(0) and mdByIndex(1) refer to the two array types declared under those indices at the
// head of _adrTextures. Changing an index there without changing it here would give the member the
// wrong type.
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

// Only CBaseTexture lists operations of its own. CStaticTexture adds members and inherits the
// rest, which is why the read, copy and collect steps check that they were called for the base
// part before doing texture work.
constexpr SDeclRecord _adrTextures[] = {
  mdStaticArrayType(0, "CStaticArray<UBYTE>", "UBYTE"),
  mdStaticArrayType(1, "CStaticArray<CPlatformMip>", "CPlatformMip"),
  mdFlagSet<TexFlags>("TexFlags", _adeeTexFlags),
  mdEnum<TexFormat>("TexFormat", _adeeTexFormat),
  mdStruct<CPlatformMip>("CPlatformMip").Members(_admPlatformMip),
  mdStruct<CTexture>("CTexture").Base("CResource"),
  mdStruct<CBaseTexture>("CBaseTexture")
    .Base("CTexture")
    .Format(TEX_BASE_FORMAT)
    .Members(_admBaseTexture)
    .Operations(SDeclList<SDeclOperation>(adoBaseTexture.data(), (INDEX)adoBaseTexture.size())),
  mdStruct<CStaticTexture>("CStaticTexture").Base("CBaseTexture").Members(_admStaticTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/Textures", _adrTextures);
