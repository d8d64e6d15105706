// The reflected glue of ground clutter: configurations and layouts are
// resources that load with their kinds, maps and bakers; instances and
// caches are declared for their memory statistics.
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include <array>

// The four classes with this override are the ones whose records below name a base. Being virtual,
// it reports the real class of an object held through a base pointer.
CDataType *CCrumbKind::mdGetDataType(void) const { return mdTypeOf<CCrumbKind>(); }
CDataType *CCrumbConfig::mdGetDataType(void) const { return mdTypeOf<CCrumbConfig>(); }
CDataType *CCrumbMapBaker::mdGetDataType(void) const { return mdTypeOf<CCrumbMapBaker>(); }
CDataType *CCrumbsLayout::mdGetDataType(void) const { return mdTypeOf<CCrumbsLayout>(); }

// Reading notes the stored layout's format: older kinds convert their colour.
static void ReadCrumbKind_t(CExceptionContext &ec, CMetaValue &mv) {
  // Without a stored type the data counts as the present format 4, so ConvertFromFormat() returns
  // at once and the gradient stays as it was read.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : CCK_FORMAT;
  // The default read comes before the conversion because it fills ck_col_OLD. Converted earlier,
  // the gradient would get the constructor's colour 0, and the read could then write over it.
  mdReadDefault_t(ec, mv);
  // After a failed read the kind may be half filled, so its gradient is left alone.
  if (mv.mv_pvValue != nullptr && !ec.HasException()) static_cast<CCrumbKind *>(mv.mv_pvValue)->ConvertFromFormat(slFormat);
}

namespace {
// The dimensions of the array type in record 3, which describes cc_ackKinds. It follows CRM_KINDS,
// but the type name "CCrumbKind[4]" there is plain text and has to be changed by hand.
constexpr SLONG _aslKinds[] = {CRM_KINDS};
constexpr INDEX ctCrumbKindGlue = (INDEX)md_adoGlue<CCrumbKind>.size();
// Builds the operation list of CCrumbKind at compile time: the generated glue is copied in order
// and the reader above takes the one extra slot at the end. With 5 glue entries, indices 0 to 4
// are copies and index 5 is the reader.
constexpr std::array<SDeclOperation, ctCrumbKindGlue + 1> MakeCrumbKindOperations(void) {
  std::array<SDeclOperation, ctCrumbKindGlue + 1> ado{};
  for (INDEX i = 0; i < ctCrumbKindGlue; i++) ado[i] = md_adoGlue<CCrumbKind>[i];
  ado[ctCrumbKindGlue] = {DTOB_READ, &mdOperationOf<&ReadCrumbKind_t>};
  return ado;
}
// A named constant and not a temporary, because the CCrumbKind record takes a pointer into it
// through data().
constexpr auto adoCrumbKind = MakeCrumbKindOperations();

// Value, identifier and readable text of each caching method. The list is declared as
// "CrumbCacheMethod", the name by which ctc_ccmCachingMethod refers to it.
constexpr SDeclEnumEntry _adeeCacheMethod[] = {
  {CC_NO_CACHE, "CC_NO_CACHE", "No cache"},
  {CC_TILE_CACHE, "CC_TILE_CACHE", "Tile cache"},
  {CC_BATCH_CACHE, "CC_BATCH_CACHE", "Batch cache"},
  {CC_FULL_CACHE, "CC_FULL_CACHE", "Full cache"},
};

// A member's type is given either by name or by mdByIndex() with the number of a record in
// _adrCrumbs. ck_col_OLD has to stay declared although new data uses the gradient: it is how the
// colour of older files reaches ConvertFromFormat().
constexpr SDeclMember _admCrumbKind[] = {
  MD_MEMBER(CCrumbKind, ck_fWeight, "FLOAT"),
  MD_MEMBER(CCrumbKind, ck_fWeightN, "FLOAT"),
  MD_MEMBER(CCrumbKind, ck_fChanceMultiplier, "FLOAT").Display("Chance multiplier"),
  MD_MEMBER(CCrumbKind, ck_fOffsetY, "FLOAT").Display("Offset Y"),
  MD_MEMBER(CCrumbKind, ck_fFollowSlope, "FLOAT").Display("Follow slope ratio"),
  MD_MEMBER(CCrumbKind, ck_col_OLD, "COLOR"),
  MD_MEMBER(CCrumbKind, ck_bFaceForward, "BOOL").Display("Face-forward"),
  MD_MEMBER(CCrumbKind, ck_grMultiplier, "CGradient").Display("Color"),
  MD_MEMBER(CCrumbKind, ck_vStretchRange, "Vector2f").Display("Stretch range"),
  MD_MEMBER(CCrumbKind, ck_pmcModel, mdByIndex(0)).Display("Crumb model"),
  MD_MEMBER(CCrumbKind, ck_iChannel, "INDEX"),
};
// The elements of cb_ackCrumbs are CCrumbKind values, the type that carries the custom reader, so
// kinds inside older bags get their gradient in the same way as the fixed ones.
constexpr SDeclMember _admCrumbBag[] = {
  MD_MEMBER(CCrumbBag, cb_idName, "IDENT").Display("Name"),
  MD_MEMBER(CCrumbBag, cb_fDensity, "FLOAT").Display("Density [0-1]"),
  MD_MEMBER(CCrumbBag, cb_ackCrumbs, mdByIndex(1)).Display("Crumbs"),
};
// cc_acbBags stays declared, though it is empty after reading, because the bags of older files
// come in through it. Without it mdPostRead() would have nothing to convert.
constexpr SDeclMember _admCrumbConfig[] = {
  MD_MEMBER(CCrumbConfig, cc_acbBags, mdByIndex(2)),
  MD_MEMBER(CCrumbConfig, cc_ackKinds, mdByIndex(3)).Display("Crumbs"),
};
// Generation relies on two encodings here: a cmd_uwHeight of 0 marks a texel without a surface,
// and cmd_uwTypeSizes packs four sizes of 0 to 15, one for each kind.
constexpr SDeclMember _admCrumbMapData[] = {
  MD_MEMBER(CCrumbMapData, cmd_uwHeight, "UWORD"),
  MD_MEMBER(CCrumbMapData, cmd_uwTypeSizes, "UWORD"),
  MD_MEMBER(CCrumbMapData, cmd_colLight, "COLOR"),
  MD_MEMBER(CCrumbMapData, cmd_colDiffuse, "COLOR"),
};
// Both textures use record 4, but only the preview is marked MDF_NOTSAVED; the mask itself is an
// input and is stored with the layout's baker.
constexpr SDeclMember _admCrumbMapMask[] = {
  MD_MEMBER(CCrumbMapMask, cmm_idUVMap, "IDENT").Display("Mask UVMap"),
  MD_MEMBER(CCrumbMapMask, cmm_ptexMask, mdByIndex(4)).Display("Mask texture"),
  MD_MEMBER(CCrumbMapMask, cmm_idAMaskBag, "IDENT").Display("A mask bag"),
  MD_MEMBER(CCrumbMapMask, cmm_idRMaskBag, "IDENT").Display("R mask bag"),
  MD_MEMBER(CCrumbMapMask, cmm_idGMaskBag, "IDENT").Display("G mask bag"),
  MD_MEMBER(CCrumbMapMask, cmm_idBMaskBag, "IDENT").Display("B mask bag"),
  MD_MEMBER(CCrumbMapMask, cmb_ptxMask, mdByIndex(4)).Display("Mask preview").Flags(MDF_NOTSAVED),
};
// The chance and size masks are inputs and are saved, while the four preview textures carry
// MDF_NOTSAVED. A new preview needs the same flag to stay out of the file.
constexpr SDeclMember _admCrumbMapBaker[] = {
  MD_MEMBER(CCrumbMapBaker, cmb_slWidth, "SLONG").Display("Map width"),
  MD_MEMBER(CCrumbMapBaker, cmb_slHeight, "SLONG").Display("Map height"),
  MD_MEMBER(CCrumbMapBaker, cmb_fColorization, "FLOAT").Display("Colorization strength"),
  MD_MEMBER(CCrumbMapBaker, cmb_idUVMap, "IDENT").Display("Mask UVMap"),
  MD_MEMBER(CCrumbMapBaker, cmb_ptexChance, mdByIndex(4)).Display("Crumb chance mask"),
  MD_MEMBER(CCrumbMapBaker, cmm_ptexSize, mdByIndex(4)).Display("Crumb size mask"),
  MD_MEMBER(CCrumbMapBaker, cmb_bPreview, "BOOL").Display("Make previews"),
  MD_MEMBER(CCrumbMapBaker, cmb_ptxDiffuse, mdByIndex(4)).Display("Diffuse preview").Flags(MDF_NOTSAVED),
  MD_MEMBER(CCrumbMapBaker, cmb_ptxLightmap, mdByIndex(4)).Display("Ambient preview").Flags(MDF_NOTSAVED),
  MD_MEMBER(CCrumbMapBaker, cmb_ptxLightmapAll, mdByIndex(4)).Display("Full light preview").Flags(MDF_NOTSAVED),
  MD_MEMBER(CCrumbMapBaker, cmb_ptxHeight, mdByIndex(4)).Display("Height preview").Flags(MDF_NOTSAVED),
  MD_MEMBER(CCrumbMapBaker, cmb_acmmMasks, mdByIndex(5)),
};
// cl_acmdCrumbMap holds the texels row by row, so its length must agree with the stored width and
// height. The baker is a plain pointer, and MDF_OWNS is what marks it as belonging to the layout.
constexpr SDeclMember _admCrumbsLayout[] = {
  MD_MEMBER(CCrumbsLayout, cl_boxArea, "Box3f"),
  MD_MEMBER(CCrumbsLayout, cl_slCrumbMapWidth, "SLONG"),
  MD_MEMBER(CCrumbsLayout, cl_slCrumbMapHeight, "SLONG"),
  MD_MEMBER(CCrumbsLayout, cl_ctTilesX, "INDEX").Display("Tiles X"),
  MD_MEMBER(CCrumbsLayout, cl_ctTilesZ, "INDEX").Display("Tiles Z"),
  MD_MEMBER(CCrumbsLayout, cl_acmdCrumbMap, mdByIndex(6)),
  MD_MEMBER(CCrumbsLayout, cl_vSunColor, "Vector3f"),
  MD_MEMBER(CCrumbsLayout, cl_cmbMapBaker, mdByIndex(7)).Display("Baker").Flags(MDF_OWNS),
  MD_MEMBER(CCrumbsLayout, cl_ulBakingAge, "ULONG"),
};
// One generated crumb, with the fields that crmGenerateCrumbs() fills in. The placement is
// absolute, so it holds only for the target placement it was made with.
constexpr SDeclMember _admCrumbCache[] = {
  MD_MEMBER(CCrumbCache, crm_bFaceFwd, "BOOL"),
  MD_MEMBER(CCrumbCache, crm_colDiffuse, "COLOR"),
  MD_MEMBER(CCrumbCache, crm_colLight, "COLOR"),
  MD_MEMBER(CCrumbCache, crm_fStretch, "FLOAT"),
  MD_MEMBER(CCrumbCache, crm_qvAbsPlacement, "QuatVect"),
  MD_MEMBER(CCrumbCache, crm_pmcModel, mdByIndex(0)),
};
// Record 8 is the same list type that crmGenerateCrumbs() fills.
constexpr SDeclMember _admCrumbsTileCache[] = {
  MD_MEMBER(CCrumbsTileCache, ctc_box, "Box3f"),
  MD_MEMBER(CCrumbsTileCache, ctc_ctCrumbs, "INDEX"),
  MD_MEMBER(CCrumbsTileCache, ctc_iFrameNumber, "INDEX"),
  MD_MEMBER(CCrumbsTileCache, ctc_ccmCachingMethod, "CrumbCacheMethod"),
  MD_MEMBER(CCrumbsTileCache, ctc_accCrumbs, mdByIndex(8)),
};
// The caches nest: record 10 is a list of tile caches, and each of those holds its own list of
// crumbs through record 8.
constexpr SDeclMember _admCrumbsCache[] = {
  MD_MEMBER(CCrumbsCache, cc_ulBakingAge, "INDEX"),
  MD_MEMBER(CCrumbsCache, cc_fDensityMul, "FLOAT"),
  MD_MEMBER(CCrumbsCache, cc_ctInFrustum, "INDEX"),
  MD_MEMBER(CCrumbsCache, cc_aiVisibleTiles, mdByIndex(9)),
  MD_MEMBER(CCrumbsCache, cc_actcTiles, mdByIndex(10)),
};
// The configuration and layout are smart pointers, while the target and the map provider are
// handles. The cache is owned by the instance and not saved, as its crumbs can be generated again
// from the other members.
constexpr SDeclMember _admCrumbInstance[] = {
  MD_MEMBER(CCrumbInstance, ci_fGapSize, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_fPositionRndRatio, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_fMaxDistance, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_fFadeOutLength, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_fMinDistance, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_fFadeInLength, "FLOAT"),
  MD_MEMBER(CCrumbInstance, ci_pccConfig, mdByIndex(11)),
  MD_MEMBER(CCrumbInstance, ci_pcpLayout, mdByIndex(12)),
  MD_MEMBER(CCrumbInstance, ci_hciCrumbMapDataProvider, mdByIndex(13)),
  MD_MEMBER(CCrumbInstance, ci_hmrTarget, mdByIndex(14)),
  MD_MEMBER(CCrumbInstance, ci_pccCache, mdByIndex(15)).Flags(MDF_OWNS | MDF_NOTSAVED),
};

// The number that opens each of the first sixteen records is the one mdByIndex() uses in the
// member tables. Numbers and positions agree, 0 to 15 in order, so a new numbered type goes after
// 15 and before the enum; renumbering one means changing its uses too.
constexpr SDeclRecord _adrCrumbs[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdStaticArrayType(1, "CStaticArray<CCrumbKind>", "CCrumbKind"),
  mdStaticArrayType(2, "CStaticArray<CCrumbBag>", "CCrumbBag"),
  mdArrayType(3, "CCrumbKind[4]", "CCrumbKind", (SLONG)sizeof(CCrumbKind), _aslKinds),
  mdSmartPointerType(4, "Ptr<CTexture>", "CTexture"),
  mdStaticArrayType(5, "CStaticArray<CCrumbMapMask>", "CCrumbMapMask"),
  mdStaticArrayType(6, "CStaticArray<CCrumbMapData>", "CCrumbMapData"),
  mdPointerType(7, "CCrumbMapBaker*", "CCrumbMapBaker"),
  mdStaticStackArrayType(8, "CStaticStackArray<CCrumbCache>", "CCrumbCache"),
  mdStaticStackArrayType(9, "CStaticStackArray<INDEX>", "INDEX"),
  mdStaticStackArrayType(10, "CStaticStackArray<CCrumbsTileCache>", "CCrumbsTileCache"),
  mdSmartPointerType(11, "Ptr<CCrumbConfig>", "CCrumbConfig"),
  mdSmartPointerType(12, "Ptr<CCrumbsLayout>", "CCrumbsLayout"),
  mdHandleType(13, "Handle<CCrumbInstance>", "CCrumbInstance"),
  mdHandleType(14, "Handle<CModelRenderable>", "CModelRenderable"),
  mdPointerType(15, "CCrumbsCache*", "CCrumbsCache"),
  mdEnum<CrumbCacheMethod>("CrumbCacheMethod", _adeeCacheMethod),
  mdStruct<CCrumbKind>("CCrumbKind").Base("CObject").Format(CCK_FORMAT).Members(_admCrumbKind)
    .Operations(SDeclList<SDeclOperation>(adoCrumbKind.data(), (INDEX)adoCrumbKind.size())),
  mdStruct<CCrumbBag>("CCrumbBag").Members(_admCrumbBag),
  mdStruct<CCrumbConfig>("CCrumbConfig").Base("CResource").Members(_admCrumbConfig),
  mdStruct<CCrumbMapData>("CCrumbMapData").Members(_admCrumbMapData),
  mdStruct<CCrumbMapMask>("CCrumbMapMask").Members(_admCrumbMapMask),
  mdStruct<CCrumbMapBaker>("CCrumbMapBaker").Base("CObject").Members(_admCrumbMapBaker),
  mdStruct<CCrumbsLayout>("CCrumbsLayout").Base("CResource").Members(_admCrumbsLayout),
  mdStruct<CCrumbCache>("CCrumbCache").Members(_admCrumbCache),
  mdStruct<CCrumbsTileCache>("CCrumbsTileCache").Members(_admCrumbsTileCache),
  mdStruct<CCrumbsCache>("CCrumbsCache").Members(_admCrumbsCache),
  mdStruct<CCrumbInstance>("CCrumbInstance").Members(_admCrumbInstance),
};
}  // namespace
// The member tables reach this declaration only through _adrCrumbs, so a new type needs a record
// there as well as a table.
MD_DECLARE_BLOCK("ProcRender", "ProcRender/Crumbs", _adrCrumbs);
