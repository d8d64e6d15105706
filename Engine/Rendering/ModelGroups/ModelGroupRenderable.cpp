#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ModelGroups/ModelGroupBaking.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

BOOL mgr_bPauseModelBatching = FALSE;

CModelGroupRenderable::~CModelGroupRenderable() {
  if (mgr_pmgcCache != nullptr) obDeleteObject(mgr_pmgcCache);
}

void CModelGroupRenderable::CacheNextMember(void) {
  CModelGroupCache *pmgc = mgr_pmgcCache;
  if (pmgc == nullptr || pmgc->mgc_bFinished || mgr_bPauseModelBatching) return;
  for (INDEX i = 0; i < pmgc->mgc_atsi.Count(); i++) {
    CTextureSpreadInfo *ptsi = pmgc->mgc_atsi[i];
    // Squares name members by index; stored data may name none.
    if (ptsi == nullptr || ptsi->tsi_iModel < 0 || ptsi->tsi_iModel >= mgr_amgeGroupModels.Count()) continue;
    CModelGroupEntry &mge = mgr_amgeGroupModels[ptsi->tsi_iModel];
    if (mge.mge_bHidden || mge.mge_bPrepared) continue;
    renBakeModelGroupEntry(*this, mge, *ptsi);
    return;
  }
}

CDataType *CModelGroupRenderable::mdGetDataType(void) const { return mdTypeOf<CModelGroupRenderable>(); }

static constexpr ULONG _ulModelGroupVar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclMember _admModelGroupEntry[] = {
  MD_MEMBER(CModelGroupEntry, mge_pmr, mdByIndex(0)),
  MD_MEMBER(CModelGroupEntry, mge_pixCachedTextureSize, "PIX"),
  MD_MEMBER(CModelGroupEntry, mge_bCached, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_bPrepared, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_bHidden, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_fDistance, "FLOAT"),
  MD_MEMBER(CModelGroupEntry, mge_ctIndices, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_ctVertices, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_iIndexOffset, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_iVertexOffset, "INDEX"),
};
static constexpr SDeclMember _admModelGroupRenderable[] = {
  MD_MEMBER(CModelGroupRenderable, mgr_box, "Box3f"),
  MD_MEMBER(CModelGroupRenderable, mgr_bModelBatching, "BOOL"),
  MD_MEMBER(CModelGroupRenderable, mgr_fStartDistance, "FLOAT"),
  MD_MEMBER(CModelGroupRenderable, mgr_fStopDistance, "FLOAT"),
  MD_MEMBER(CModelGroupRenderable, mgr_amgeGroupModels, mdByIndex(1)),
};
static constexpr SDeclRecord _adrModelGroups[] = {
  mdPointerType(0, "CModelRenderable*", "CModelRenderable"),
  mdStaticStackArrayType(1, "CStaticStackArray<CModelGroupEntry>", "CModelGroupEntry"),
  mdStruct<CModelGroupEntry>("CModelGroupEntry").Format(5).Members(_admModelGroupEntry),
  mdStruct<CModelGroupRenderable>("CModelGroupRenderable").Base("CRenderable").Members(_admModelGroupRenderable),
  MD_GLOBAL(mgr_bPauseModelBatching, "BOOL").Flags(_ulModelGroupVar),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelGroups", _adrModelGroups);
