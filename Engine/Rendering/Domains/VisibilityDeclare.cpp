/*
 * Describes the visibility data to the reflection system and gives the tile and caching settings
 * their starting values. Member tables pair fields with types, either by name or through
 * mdByIndex, which picks a numbered record of _adrVisibility. That table gathers the derived
 * types, flag sets and structs, and MD_DECLARE_BLOCK takes it as one block. Member flags separate
 * the level data from the run-time links and tiles and mark what is owned. A second block
 * publishes the settings as saved console variables.
 */
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Reflection/Declare/Declare.h"

// The template argument has to repeat the class before the scope operator. A line that names
// another class still compiles, but reports the wrong type.
CDataType *CVisPolyExtraData::mdGetDataType(void) const { return mdTypeOf<CVisPolyExtraData>(); }
CDataType *CVisibilityPolygon::mdGetDataType(void) const { return mdTypeOf<CVisibilityPolygon>(); }
CDataType *CVisibilityNode::mdGetDataType(void) const { return mdTypeOf<CVisibilityNode>(); }
CDataType *CVisibilityLink::mdGetDataType(void) const { return mdTypeOf<CVisibilityLink>(); }
CDataType *CVisibilityTile::mdGetDataType(void) const { return mdTypeOf<CVisibilityTile>(); }
CDataType *CVisibilityTileLink::mdGetDataType(void) const { return mdTypeOf<CVisibilityTileLink>(); }
CDataType *CVisbilityFog::mdGetDataType(void) const { return mdTypeOf<CVisbilityFog>(); }
CDataType *CEditVisibilityNode::mdGetDataType(void) const { return mdTypeOf<CEditVisibilityNode>(); }
CDataType *CVisSectorList::mdGetDataType(void) const { return mdTypeOf<CVisSectorList>(); }
// This one overrides the virtual of CObject, so a domain held through a base pointer still reports
// its own type.
CDataType *CVisibilityDomain::mdGetDataType(void) const { return mdTypeOf<CVisibilityDomain>(); }

// Settings.
BOOL vis_bCacheAhead = TRUE;
FLOAT vis_fCacheAheadLen = 0.75f;
FLOAT vis_fCacheAroundRatio = 0.35f;
// Each level halves a tile in x and z, so five halvings bring its edge to 1/32 of the root's.
INDEX vis_iMaxTileLevels = 5;
INDEX vis_iRenderablesPerLevelTreshold = 20;
BOOL vis_bDisableTiling = FALSE;

// Each entry pairs an enumerator with its name as text. The two must be kept the same by hand, as
// nothing here derives one from the other.
static constexpr SDeclEnumEntry _adeeVisPolyFlags[] = {
  {VPF_MIRROR, "VPF_MIRROR", nullptr},
  {VPF_FAKE_PORTAL, "VPF_FAKE_PORTAL", nullptr},
  {VPF_CLOSED, "VPF_CLOSED", nullptr},
  {VPF_OCCLUDER, "VPF_OCCLUDER", nullptr},
  {VPF_CLASSIFIER, "VPF_CLASSIFIER", nullptr},
  {VPF_PORTALCAP, "VPF_PORTALCAP", nullptr},
  {VPF_DYNAMIC_PORTAL, "VPF_DYNAMIC_PORTAL", nullptr},
};
static constexpr SDeclEnumEntry _adeeVisSectorFlags[] = {
  {VSF_INFLUENCED_BY_LIGHT, "VSF_INFLUENCED_BY_LIGHT", nullptr},
};
// Two prefixes are in use, VFT_ and VTF_, and the strings follow the enumerators exactly. The
// values are single bits that combine: 36 is VTF_DIRTY (4) with VTF_DIRTY_UPDATEDATA (32).
static constexpr SDeclEnumEntry _adeeVisTileFlags[] = {
  {VFT_DELETED, "VFT_DELETED", nullptr},
  {VFT_COLLECTED, "VFT_COLLECTED", nullptr},
  {VTF_DIRTY, "VTF_DIRTY", nullptr},
  {VTF_DIRTY_RELEASE, "VTF_DIRTY_RELEASE", nullptr},
  {VTF_DIRTY_REARRANGE, "VTF_DIRTY_REARRANGE", nullptr},
  {VTF_DIRTY_UPDATEDATA, "VTF_DIRTY_UPDATEDATA", nullptr},
};

static constexpr SDeclMember _admVisPolyExtraData[] = {
  MD_MEMBER(CVisPolyExtraData, vped_vVisPolyPosition, "Vector3f"),
  MD_MEMBER(CVisPolyExtraData, vped_fFakePortalDistance, "FLOAT"),
  MD_MEMBER(CVisPolyExtraData, vped_ulUsageFlags, "ULONG"),
};
// A polygon holds no vertices itself, only a range in the domain's vd_avPoints: offset 12 with 4
// points means entries 12 to 15. vp_ulFrameStamp has no entry, so reflection does not know it.
// MDF_OWNS on the extra data agrees with the destructor, which deletes it.
static constexpr SDeclMember _admVisibilityPolygon[] = {
  MD_MEMBER(CVisibilityPolygon, vp_plPlane, "Plane4f"),
  MD_MEMBER(CVisibilityPolygon, vp_iNodeIndex, "INDEX"),
  MD_MEMBER(CVisibilityPolygon, vp_iOtherPortal, "INDEX"),
  MD_MEMBER(CVisibilityPolygon, vp_iPointOffset, "INDEX"),
  MD_MEMBER(CVisibilityPolygon, vp_ctPoints, "INDEX"),
  MD_MEMBER(CVisibilityPolygon, vp_ulFlags, "VisPolyFlags"),
  MD_MEMBER(CVisibilityPolygon, vp_pvpedExtraData, mdByIndex(0)).Flags(MDF_OWNS),
};
// vn_iFirstRenLink and vn_iRootTile lead into the link and tile arrays, which are not saved, so a
// saved index would name an entry that no longer exists. The polygon range and the fog index lead
// into saved arrays and are saved with them.
static constexpr SDeclMember _admVisibilityNode[] = {
  MD_MEMBER(CVisibilityNode, vn_ulFlags, "VisSectorFlags"),
  MD_MEMBER(CVisibilityNode, vn_idName, "IDENT"),
  MD_MEMBER(CVisibilityNode, vn_ulEntityID, "ULONG"),
  MD_MEMBER(CVisibilityNode, vn_iNodeIndex, "INDEX"),
  MD_MEMBER(CVisibilityNode, vn_iFirstRenLink, "INDEX").Flags(MDF_NOTSAVED),
  MD_MEMBER(CVisibilityNode, vn_iRootTile, "INDEX").Flags(MDF_NOTSAVED),
  MD_MEMBER(CVisibilityNode, vn_boxBBox, "Box3f"),
  MD_MEMBER(CVisibilityNode, vn_ulPolygonOffset, "ULONG"),
  MD_MEMBER(CVisibilityNode, vn_ctPolygonCount, "INDEX"),
  MD_MEMBER(CVisibilityNode, vn_iVisFogIndex, "INDEX"),
};
// The members need no MDF_NOTSAVED here, because the domain flags the whole vd_avlLinks array.
// Neighbours are array indices rather than pointers, so they stay valid when the array grows and
// moves.
static constexpr SDeclMember _admVisibilityLink[] = {
  MD_MEMBER(CVisibilityLink, vl_iLinkIndex, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_iPrevRenLink, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_iNextRenLink, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_iPrevNodeLink, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_iNextNodeLink, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_pre, mdByIndex(1)),
  MD_MEMBER(CVisibilityLink, vl_iVisibilityNode, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_obClassify, "OBox3f"),
  MD_MEMBER(CVisibilityLink, vl_ctTileLinks, "INDEX"),
  MD_MEMBER(CVisibilityLink, vl_aiTileLinks, mdByIndex(2)),
  MD_MEMBER(CVisibilityLink, vl_boxTileCoords, "Box2l"),
  MD_MEMBER(CVisibilityLink, vl_iDesiredTileLevel, "INDEX"),
};
// vt_aiChildTiles shares record 2, INDEX[4], with the tile links of a visibility link. Changing
// the size of either array means giving it a record of its own.
static constexpr SDeclMember _admVisibilityTile[] = {
  MD_MEMBER(CVisibilityTile, vt_ulFlags, "VisTileFlags"),
  MD_MEMBER(CVisibilityTile, vt_iNodeIndex, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_iParentTile, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_aiChildTiles, mdByIndex(2)),
  MD_MEMBER(CVisibilityTile, vt_ctChildTiles, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_iFirstRenLink, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_ctRenderables, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_ctTotalRenderables, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_ctStaleRenderables, "INDEX"),
  MD_MEMBER(CVisibilityTile, vt_boxTile, "Box3f"),
  MD_MEMBER(CVisibilityTile, vt_boxMaxTile, "Box3f"),
  MD_MEMBER(CVisibilityTile, vt_boxHierarchy, "Box3f"),
  MD_MEMBER(CVisibilityTile, vt_fMaxDistance, "FLOAT"),
  MD_MEMBER(CVisibilityTile, vt_fHierarchyDistance, "FLOAT"),
};
static constexpr SDeclMember _admVisibilityTileLink[] = {
  MD_MEMBER(CVisibilityTileLink, vtl_bStale, "BOOL"),
  MD_MEMBER(CVisibilityTileLink, vtl_iLinkIndex, "INDEX"),
  MD_MEMBER(CVisibilityTileLink, vtl_iVisibilityLink, "INDEX"),
  MD_MEMBER(CVisibilityTileLink, vtl_iNextRenLink, "INDEX"),
  MD_MEMBER(CVisibilityTileLink, vtl_iPrevRenLink, "INDEX"),
  MD_MEMBER(CVisibilityTileLink, vtl_iVisibilityTile, "INDEX"),
};
// The count is saved with the handle because the nodes save their slot indices too. A slot read
// back with a count of 0 would be taken as free while nodes still name it.
static constexpr SDeclMember _admVisbilityFog[] = {
  MD_MEMBER(CVisbilityFog, vf_iRefCount, "INDEX"),
  MD_MEMBER(CVisbilityFog, vf_hfrFog, mdByIndex(3)),
};
// vpl_iPolygon counts from the sector's first polygon: with vn_ulPolygonOffset 10, polygon 2 is
// vd_avpPolygons[12].
static constexpr SDeclMember _admVisPolyLocator[] = {
  MD_MEMBER(VisPolyLocator, vpl_iSector, "INDEX"),
  MD_MEMBER(VisPolyLocator, vpl_iPolygon, "INDEX"),
};
// evn_pvdDomain carries no MDF_OWNS, while the domain's vd_cevnEditData does, so ownership runs
// only from domain to record.
static constexpr SDeclMember _admEditVisibilityNode[] = {
  MD_MEMBER(CEditVisibilityNode, evn_hep, mdByIndex(4)),
  MD_MEMBER(CEditVisibilityNode, evn_iModelIndex, "INDEX"),
  MD_MEMBER(CEditVisibilityNode, evn_iMeshIndex, "INDEX"),
  MD_MEMBER(CEditVisibilityNode, evn_idSectorName, "IDENT"),
  MD_MEMBER(CEditVisibilityNode, evn_iSectorIndex, "INDEX"),
  MD_MEMBER(CEditVisibilityNode, evn_pvdDomain, mdByIndex(5)),
};
static constexpr SDeclMember _admVisSectorList[] = {
  MD_MEMBER(CVisSectorList, vsl_strSectorList, "CString"),
};
// The links, tiles and persistents exist only while renderables are shown.
static constexpr ULONG _ulRunTime = MDF_NOTSAVEDORCOPIED;
// Arrays without _ulRunTime are the level itself and refer to each other by index, so they must be
// saved together. A new array filled by shown renderables needs _ulRunTime, or its indices would
// outlive the links and tiles they name. The four free and dirty index stacks share record 8.
static constexpr SDeclMember _admVisibilityDomain[] = {
  MD_MEMBER(CVisibilityDomain, vd_ulBuildAge, "ULONG"),
  MD_MEMBER(CVisibilityDomain, vd_ulClassifyAge, "ULONG"),
  MD_MEMBER(CVisibilityDomain, vd_avpPolygons, mdByIndex(6)),
  MD_MEMBER(CVisibilityDomain, vd_avlLinks, mdByIndex(7)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_aiFreeLinks, mdByIndex(8)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_avPoints, mdByIndex(9)),
  MD_MEMBER(CVisibilityDomain, vd_avnNodes, mdByIndex(10)),
  MD_MEMBER(CVisibilityDomain, vd_avtTiles, mdByIndex(11)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_aiFreeTiles, mdByIndex(8)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_aiDirtyTiles, mdByIndex(8)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_avtlTileLinks, mdByIndex(12)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_aiFreeTileLinks, mdByIndex(8)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_ahrePersistents, mdByIndex(13)).Flags(_ulRunTime),
  MD_MEMBER(CVisibilityDomain, vd_pggPolyGrid, mdByIndex(14)).Flags(MDF_OWNS),
  MD_MEMBER(CVisibilityDomain, vd_cevnEditData, mdByIndex(15)).Flags(MDF_OWNS),
  MD_MEMBER(CVisibilityDomain, vd_avfFogs, mdByIndex(16)),
};
// The extent of the single dimension in record 2. It has to agree with the 4 in that record's name
// and count, and with the C++ arrays.
static constexpr SLONG _aslFour[] = {4};
// 17 is the number given to MD_METHOD for mdPostRead in the table below, and both must change
// together.
static constexpr SDeclTypeLink _adtlVisibilityDomainMethods[] = {mdByIndex(17)};

// Records 0 to 17 carry the numbers that mdByIndex uses, and each number equals the record's
// position. A new derived type therefore goes after 17 with the next number; putting it earlier
// means renumbering the rest and every mdByIndex that refers to them. The records after 17 have no
// number and are referred to by name, as with "VisPolyFlags".
static constexpr SDeclRecord _adrVisibility[] = {
  mdPointerType(0, "CVisPolyExtraData*", "CVisPolyExtraData"),
  mdPointerType(1, "CRenderable*", "CRenderable"),
  mdArrayType(2, "INDEX[4]", "INDEX", 4, _aslFour),
  mdHandleType(3, "Handle<CFogRenderable>", "CFogRenderable"),
  mdHandleType(4, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(5, "CVisibilityDomain*", "CVisibilityDomain"),
  mdStaticStackArrayType(6, "CStaticStackArray<CVisibilityPolygon>", "CVisibilityPolygon"),
  mdStaticStackArrayType(7, "CStaticStackArray<CVisibilityLink>", "CVisibilityLink"),
  mdStaticStackArrayType(8, "CStaticStackArray<INDEX>", "INDEX"),
  mdStaticStackArrayType(9, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(10, "CStaticStackArray<CVisibilityNode>", "CVisibilityNode"),
  mdStaticStackArrayType(11, "CStaticStackArray<CVisibilityTile>", "CVisibilityTile"),
  mdStaticStackArrayType(12, "CStaticStackArray<CVisibilityTileLink>", "CVisibilityTileLink"),
  mdStaticStackArrayType(13, "CStaticStackArray<Handle<CRenderable>>", "Handle<CRenderable>"),
  mdPointerType(14, "CGenericGrid2D*", "CGenericGrid2D"),
  mdDynamicContainerType(15, "CDynamicContainer<CEditVisibilityNode>", "CEditVisibilityNode"),
  mdStaticStackArrayType(16, "CStaticStackArray<CVisbilityFog>", "CVisbilityFog"),
  MD_METHOD(17, CVisibilityDomain, mdPostRead, "void"),
  mdFlagSet<VisPolyFlags>("VisPolyFlags", _adeeVisPolyFlags),
  mdFlagSet<VisSectorFlags>("VisSectorFlags", _adeeVisSectorFlags),
  mdFlagSet<VisTileFlags>("VisTileFlags", _adeeVisTileFlags),
  mdStruct<CVisPolyExtraData>("CVisPolyExtraData").Members(_admVisPolyExtraData),
  mdStruct<CVisibilityPolygon>("CVisibilityPolygon").Members(_admVisibilityPolygon),
  mdStruct<CVisibilityNode>("CVisibilityNode").Members(_admVisibilityNode),
  mdStruct<CVisibilityLink>("CVisibilityLink").Members(_admVisibilityLink),
  mdStruct<CVisibilityTile>("CVisibilityTile").Members(_admVisibilityTile),
  mdStruct<CVisibilityTileLink>("CVisibilityTileLink").Members(_admVisibilityTileLink),
  mdStruct<CVisbilityFog>("CVisbilityFog").Members(_admVisbilityFog),
  mdStruct<VisPolyLocator>("VisPolyLocator").Members(_admVisPolyLocator),
  mdStruct<CEditVisibilityNode>("CEditVisibilityNode").Members(_admEditVisibilityNode),
  mdStruct<CVisSectorList>("CVisSectorList").Members(_admVisSectorList),
  mdStruct<CVisibilityDomain>("CVisibilityDomain").Base("CObject").Members(_admVisibilityDomain)
    .Methods(_adtlVisibilityDomainMethods),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Visibility", _adrVisibility);

static constexpr ULONG _ulSaved = MDGF_CONSOLEVAR | MDGF_SAVED;
// The type strings are written by hand and must match the definitions near the top, for example
// "FLOAT" for vis_fCacheAheadLen.
static constexpr SDeclRecord _adrVisibilitySettings[] = {
  MD_GLOBAL(vis_bCacheAhead, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(vis_fCacheAheadLen, "FLOAT").Flags(_ulSaved),
  MD_GLOBAL(vis_fCacheAroundRatio, "FLOAT").Flags(_ulSaved),
  MD_GLOBAL(vis_iMaxTileLevels, "INDEX").Flags(_ulSaved),
  MD_GLOBAL(vis_iRenderablesPerLevelTreshold, "INDEX").Flags(_ulSaved),
  MD_GLOBAL(vis_bDisableTiling, "BOOL").Flags(_ulSaved),
};
MD_DECLARE_BLOCK("Engine", "Rendering/VisibilitySettings", _adrVisibilitySettings);
