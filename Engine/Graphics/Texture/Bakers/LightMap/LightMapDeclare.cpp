// The light-map baker and its ambient mask cache as reflected types. The
// baker notes the format it was read with: bakes stored before format 13
// get their ambient brightness after the read.

#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapBaker.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// Replaces the baker's read operation: it does the default read and then stores the format in the
// object. The format is taken from the stored type, and -1 stands for a value that has none.
// mdPostRead relies on this number to tell older bakes apart.
void ReadLightMapBakerNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  // The value pointer is untyped; the cast holds because this function is registered for
  // CTextureBakerLightMap alone.
  if (mv.mv_pvValue != nullptr) static_cast<CTextureBakerLightMap *>(mv.mv_pvValue)->tb_slReadFormat = slFormat;
}

// Read is the one operation overridden here.
constexpr auto _adoLightMapBaker =
  mdGlueWith<CTextureBakerLightMap>({{DTOB_READ, &mdOperationOf<&ReadLightMapBakerNotingFormat_t>}});

// These indices must match the numbers given to the array and pointer types in _adrLightMapBaker:
// 0 is the byte array and 1 the cache pointer.
#define LM_BYTE_ARRAY mdByIndex(0)
#define LM_PTR_MASK_CACHE mdByIndex(1)

constexpr SDeclMember _admAmbientMaskCache[] = {
  MD_MEMBER(CAmbientMaskCache, amc_pixSizeX, "INDEX").Alias("1"),
  MD_MEMBER(CAmbientMaskCache, amc_pixSizeY, "INDEX").Alias("2"),
  MD_MEMBER(CAmbientMaskCache, amc_aubMask, LM_BYTE_ARRAY).Alias("3"),
};

// tb_slReadFormat is left out on purpose of the data: it describes a single read and is set by the
// read function above. Aliases are unique but do not follow the list order, as "20" stands between
// "7" and "8".
constexpr SDeclMember _admLightMapBaker[] = {
  MD_MEMBER(CTextureBakerLightMap, tb_fBlurStrength, "FLOAT").Display("blur amount").Alias("2"),
  MD_MEMBER(CTextureBakerLightMap, tb_bAntiAliasing, "BOOL").Display("anti-aliasing").Alias("6"),
  MD_MEMBER(CTextureBakerLightMap, tb_fDepthPrecision, "FLOAT").Display("shadow precision").Alias("7"),
  MD_MEMBER(CTextureBakerLightMap, tb_fAmbientBrightness, "FLOAT").Display("ambient brightness").Alias("20"),
  MD_MEMBER(CTextureBakerLightMap, tb_bAmbientOcclusion, "BOOL").Display("directional ambient occlusion").Alias("8"),
  MD_MEMBER(CTextureBakerLightMap, tb_fOcclusionRadius, "FLOAT").Display("occlusion radius [m]").Alias("10"),
  MD_MEMBER(CTextureBakerLightMap, tb_iOcclusionBlurRadius, "INDEX").Display("occlusion blur radius [pix]")
    .Alias("11"),
  MD_MEMBER(CTextureBakerLightMap, tb_ctNumSamples, "INDEX").Display("occlusion samples").Alias("12"),
  MD_MEMBER(CTextureBakerLightMap, tb_fFillBrightness, "FLOAT").Display("occlusion fill brightness").Alias("13"),
  MD_MEMBER(CTextureBakerLightMap, tb_fMaskPrecision, "FLOAT").Display("occlusion mask precision").Alias("14"),
  MD_MEMBER(CTextureBakerLightMap, tb_fContrast, "FLOAT").Display("contrast").Alias("16"),
  MD_MEMBER(CTextureBakerLightMap, tb_pamcDirectionalAmbientMask, LM_PTR_MASK_CACHE).Alias("9"),
  MD_MEMBER(CTextureBakerLightMap, tb_fAspectRatio, "FLOAT").Display("Aspect ratio").Alias("21"),
  MD_MEMBER(CTextureBakerLightMap, tb_fImportance, "FLOAT").Display("Relative importance factor").Alias("22"),
};

// The format written here is the constant that mdPostRead compares with. Raising it to 14 would
// make bakes stored as 13 count as older too, so those with occlusion on and brightness 0 would
// get 0.4.
constexpr SDeclRecord _adrLightMapBaker[] = {
  mdStaticArrayType(0, "CStaticArray<UBYTE>", "UBYTE"),
  mdSmartPointerType(1, "Ptr<CAmbientMaskCache>", "CAmbientMaskCache"),
  mdStruct<CAmbientMaskCache>("CAmbientMaskCache").Base("CResource").Members(_admAmbientMaskCache),
  mdStruct<CTextureBakerLightMap>("CTextureBakerLightMap").Base("CTextureBaker").Display("Light map")
    .Format(TEX_LIGHTMAP_BAKER_FORMAT).Members(_admLightMapBaker).Operations(mdListOf(_adoLightMapBaker)),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Graphics/LightMapBaker", _adrLightMapBaker);

CDataType *CAmbientMaskCache::mdGetDataType(void) const { return mdTypeOf<CAmbientMaskCache>(); }
