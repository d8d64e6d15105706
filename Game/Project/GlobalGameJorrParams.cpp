#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

static CGlobalGameJorrParams *_pggpCurrent = nullptr;

static CBulletParameters *CurrentBulletParameters(void) {
  return _pggpCurrent != nullptr ? &_pggpCurrent->ggp_bpBulletParams : nullptr;
}

void prjSetGlobalGameJorrParams(CGlobalGameJorrParams *pggp) {
  _pggpCurrent = pggp;
  ggpSetGlobalGameParams(pggp);
  renSetCurrentDecalGroups(pggp != nullptr ? pggp->ggp_pdgpDecalGroups.Get() : nullptr);
  renSetBulletParametersSource(pggp != nullptr ? CurrentBulletParameters : nullptr);
}

CGlobalGameJorrParams *prjGetGlobalGameJorrParams(void) { return _pggpCurrent; }

CDataType *CGlobalGameJorrParams::mdGetDataType(void) const { return mdTypeOf<CGlobalGameJorrParams>(); }

static constexpr SDeclMember _admGlobalGameJorrParams[] = {
  MD_MEMBER(CGlobalGameJorrParams, ggp_bpBulletParams, "CBulletParameters").Display("Bullet params"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pdgpDecalGroups, mdByIndex(0)).Display("Dynamic decal groups"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxPuppetHealthBarEdge, mdByIndex(1)).Display("Puppet health bar edge"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxPuppetHealthBarTile, mdByIndex(1)).Display("Puppet health bar tile"),
};
static constexpr SDeclRecord _adrGlobalGameJorrParams[] = {
  mdSmartPointerType(0, "Ptr<CDecalGroupHolder>", "CDecalGroupHolder"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdStruct<CGlobalGameJorrParams>("CGlobalGameJorrParams").Base("CGlobalGameParams").Members(_admGlobalGameJorrParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/GlobalGameJorrParams", _adrGlobalGameJorrParams);
