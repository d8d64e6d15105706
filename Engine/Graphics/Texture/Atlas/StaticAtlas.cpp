// The static atlas resource: its records, the two lookups of placement, its
// finalization and what saving leaves out.

#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CTexture *CStaticAtlasGroup::GetPageFor(const CStaticAtlasPart &sap) const {
  CTexture *ptxPage = sag_ptxTexture.Get();
  if (ptxPage == nullptr) return nullptr;
  // The region must lie in the page; rounding of the stored floats aside.
  constexpr FLOAT fSlack = 1.0f / 65536.0f;
  const Vector4f &v = sap.sap_vUVmad;
  const BOOL bInside = v.x > 0.0f && v.y > 0.0f && v.z >= 0.0f && v.w >= 0.0f && v.x + v.z <= 1.0f + fSlack &&
                       v.y + v.w <= 1.0f + fSlack;
  return bInside ? ptxPage : nullptr;
}

CStaticAtlas::~CStaticAtlas() {
  CSyncLock sl(texGetAtlasLock());
  if (texGetGlobalAtlas() == this) texSetGlobalAtlas(nullptr);
  if (texGetLevelAtlas() == this) texSetLevelAtlas(nullptr);
}

CDataType *CStaticAtlas::mdGetDataType(void) const { return mdTypeOf<CStaticAtlas>(); }

CStaticAtlasGroup *CStaticAtlas::FindGroup(IDENT idGroup) {
  for (INDEX i = 0; i < sa_asagGroups.Count(); i++) {
    if (sa_asagGroups[i].sag_idName == idGroup) return &sa_asagGroups[i];
  }
  return nullptr;
}

BOOL CStaticAtlas::FindPart(const char *strFileName, CStaticAtlasGroup *&psag, CStaticAtlasPart *&psap) {
  psag = nullptr;
  psap = nullptr;
  if (strFileName == nullptr) return FALSE;
  for (INDEX iGroup = 0; iGroup < sa_asagGroups.Count(); iGroup++) {
    CStaticAtlasGroup &sag = sa_asagGroups[iGroup];
    for (INDEX iPart = 0; iPart < sag.sag_asapParts.Count(); iPart++) {
      if (strCompareNoCase(sag.sag_asapParts[iPart].sap_strOriginalTexture, strFileName) != 0) continue;
      psag = &sag;
      psap = &sag.sag_asapParts[iPart];
      return TRUE;
    }
  }
  return FALSE;
}

void CStaticAtlas::Finalize(ULONG ulPlatform) { Finalize(ulPlatform, obGetOwningFileName(this)); }

void CStaticAtlas::Finalize(ULONG, const CString &) {
  // Only textures in use stay registered. Freed before the atlas lock is
  // taken: freeing waits for the loader thread, which may be waiting for
  // that lock to register a texture it has read.
  if (IsInFile()) {
    Ptr<CStaticAtlas> psaHeld = this;
    resFreeUnusedStockTrivial();
  }
  CSyncLock sl(texGetAtlasLock());
  // The groups come from the global atlas; without one (or finalizing the
  // global atlas itself) the atlas's own groups stand.
  CStaticAtlas *psaGlobal = texGetGlobalAtlas();
  if (psaGlobal != nullptr && psaGlobal != this) sa_asagGroups = psaGlobal->sa_asagGroups;

  texSetGlobalAtlas(this);
  texResetAtlasAssignment();
  const BOOL bDynamicWas = tex_bDynamicAtlasUpdates;
  tex_bDynamicAtlasUpdates = TRUE;
  texAssignAtlasGroups();
  tex_bDynamicAtlasUpdates = bDynamicWas;
  texSetGlobalAtlas(psaGlobal);

  // Only the groups of its own kind stay (the last moves into a gap, and
  // it has been looked at already).
  for (INDEX i = sa_asagGroups.Count() - 1; i >= 0; i--) {
    if ((sa_asagGroups[i].sag_bPerWorld != 0) != (sa_bPerWorld != 0)) sa_asagGroups.RemoveAt(i);
  }
  sa_bFinalized = TRUE;
  texResetAtlasAssignment();
}

void CStaticAtlas::mdPreWrite(void) {
  CSyncLock sl(texGetAtlasLock());
  if (sa_bFinalized) return;
  for (INDEX i = 0; i < sa_asagGroups.Count(); i++) {
    CStaticAtlasGroup &sag = sa_asagGroups[i];
    sag.sag_asapParts.Clear();
    // Emptied in place: the writer has already gathered the page.
    CTexture *ptxPage = sag.sag_ptxTexture.Get();
    if (ptxPage != nullptr) ptxPage->Initialize(0, 0, ptxPage->GetFormat(), ptxPage->GetFlags());
  }
  texResetAtlasAssignment();
}

static constexpr SDeclMember _admStaticAtlasPart[] = {
  MD_MEMBER(CStaticAtlasPart, sap_strOriginalTexture, "CString").Alias("1").Display("original texture"),
  MD_MEMBER(CStaticAtlasPart, sap_vUVmad, "Vector4f").Alias("4"),
};
static constexpr SDeclMember _admStaticAtlasGroup[] = {
  MD_MEMBER(CStaticAtlasGroup, sag_idName, "IDENT").Alias("1").Display("name"),
  MD_MEMBER(CStaticAtlasGroup, sag_bPerWorld, "BOOL").Alias("2").Display("per world"),
  MD_MEMBER(CStaticAtlasGroup, sag_ptxTexture, "Ptr<CTexture>").Alias("3").Display("texture"),
  MD_MEMBER(CStaticAtlasGroup, sag_asapParts, mdByIndex(1)).Alias("4").Display("parts"),
};
static constexpr SDeclMember _admStaticAtlas[] = {
  MD_MEMBER(CStaticAtlas, sa_asagGroups, mdByIndex(2)).Alias("1").Display("groups"),
  MD_MEMBER(CStaticAtlas, sa_bFinalized, "BOOL").Alias("2"),
  MD_MEMBER(CStaticAtlas, sa_bPerWorld, "BOOL").Alias("3"),
};
static constexpr SDeclRecord _adrStaticAtlas[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CStaticAtlasPart>", "CStaticAtlasPart"),
  mdStaticStackArrayType(2, "CStaticStackArray<CStaticAtlasGroup>", "CStaticAtlasGroup"),
  mdStruct<CStaticAtlasPart>("CStaticAtlasPart").Members(_admStaticAtlasPart),
  mdStruct<CStaticAtlasGroup>("CStaticAtlasGroup").Members(_admStaticAtlasGroup),
  mdStruct<CStaticAtlas>("CStaticAtlas").Base("CResource").Display("Static atlas").Members(_admStaticAtlas),
};
MD_DECLARE_BLOCK("Engine", "Graphics/StaticAtlas", _adrStaticAtlas);
