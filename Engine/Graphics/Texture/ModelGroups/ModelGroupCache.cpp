/*
 * Sets up the cache of a model group and describes it to reflection. A new cache has its canvas
 * texture from the start, while its container of squares grows in steps of 16. The cache's counts,
 * buffer ids, sizes and texture are declared member by member, but a square is declared as a bare
 * type.
 */
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CModelGroupCache::CModelGroupCache() {
  mgc_atsi.SetAllocationStep(16);
  // The type description is an argument to the allocation function, so a plain new would call a
  // different one. Code using a freshly built cache can count on the texture object being there.
  mgc_pctTexture = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
}

// The container deletes the squares; the reference releases the texture.
CModelGroupCache::~CModelGroupCache() = default;

CDataType *CTextureSpreadInfo::mdGetDataType(void) const { return mdTypeOf<CTextureSpreadInfo>(); }
CDataType *CModelGroupCache::mdGetDataType(void) const { return mdTypeOf<CModelGroupCache>(); }

// The texture and the squares name their types by number, 0 and 1 in the records below, so
// renumbering those means changing these entries as well.
static constexpr SDeclMember _admModelGroupCache[] = {
  MD_MEMBER(CModelGroupCache, mgc_bPrepared, "BOOL").Alias("1"),
  MD_MEMBER(CModelGroupCache, mgc_bFinished, "BOOL").Alias("2"),
  MD_MEMBER(CModelGroupCache, mgc_ctTotalIndices, "INDEX").Alias("3"),
  MD_MEMBER(CModelGroupCache, mgc_ctTotalVertices, "INDEX").Alias("4"),
  MD_MEMBER(CModelGroupCache, mgc_ctCachedIndices, "INDEX").Alias("5"),
  MD_MEMBER(CModelGroupCache, mgc_ctCachedVertices, "INDEX").Alias("6"),
  MD_MEMBER(CModelGroupCache, mgc_pctTexture, mdByIndex(0)).Alias("7"),
  MD_MEMBER(CModelGroupCache, mgc_ulIndexBufferID, "ULONG").Alias("8"),
  MD_MEMBER(CModelGroupCache, mgc_ulVertexBufferID, "ULONG").Alias("9"),
  MD_MEMBER(CModelGroupCache, mgc_vTextureSize, "Vector2l").Alias("10"),
  MD_MEMBER(CModelGroupCache, mgc_vBakeTextureSize, "Vector2l").Alias("11"),
  MD_MEMBER(CModelGroupCache, mgc_atsi, mdByIndex(1)).Alias("12").Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrModelGroupCache[] = {
  mdSmartPointerType(0, "Ptr<CCanvasTexture>", "CCanvasTexture"),
  mdDynamicContainerType(1, "CDynamicContainer<CTextureSpreadInfo>", "CTextureSpreadInfo"),
  // Squares are rebuilt by their group, not stored member by member.
  mdStruct<CTextureSpreadInfo>("CTextureSpreadInfo"),
  mdStruct<CModelGroupCache>("CModelGroupCache").Members(_admModelGroupCache),
};
MD_DECLARE_BLOCK("Engine", "Graphics/Texture/ModelGroups", _adrModelGroupCache);
