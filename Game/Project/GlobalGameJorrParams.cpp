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
  MD_MEMBER(CGlobalGameJorrParams, gpp_msr, "CMaterialSoundRanges").Display("Material sound ranges"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fHitStainStretchDivider, "FLOAT").Display("Hit stain stetch divider"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bEnemiesCanFightEachother, "BOOL").Display("Enemies can fight eachother"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bAllEnemiesShouldFightEachother, "BOOL")
    .Display("All enemies should fight eachother"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pbsExtraScore, mdByIndex(2)).Display("Extra score sound"),
};
static constexpr SDeclMember _admMaterialSoundRanges[] = {
  MD_MEMBER(CMaterialSoundRanges, msr_fBulletFallOff, "FLOAT").Display("Bullet fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fBulletHotSpot, "FLOAT").Display("Bullet hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fDustFallOff, "FLOAT").Display("Dust fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fDustHotSpot, "FLOAT").Display("Dust hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fThrustFallOff, "FLOAT").Display("Thrust fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fThrustHotSpot, "FLOAT").Display("Thrust hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fSawHotSpot, "FLOAT").Display("Saw hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fSawFallOff, "FLOAT").Display("Saw fall off"),
};
static constexpr SDeclRecord _adrGlobalGameJorrParams[] = {
  mdStruct<CMaterialSoundRanges>("CMaterialSoundRanges").Display("Material sound ranges")
    .Members(_admMaterialSoundRanges),
  mdSmartPointerType(0, "Ptr<CDecalGroupHolder>", "CDecalGroupHolder"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CGlobalGameJorrParams>("CGlobalGameJorrParams").Base("CGlobalGameParams").Members(_admGlobalGameJorrParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/GlobalGameJorrParams", _adrGlobalGameJorrParams);
