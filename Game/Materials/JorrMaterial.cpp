/*
 * Builds the game's surface material and describes it to the reflection system. The jump slope is
 * edited in degrees while its cosine is kept beside it, and the constructor, a change and a read
 * each bring the cosine into step. The material service ties the file type to the running program,
 * and the tables at the end declare the members with their types and display names.
 */
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"

// The slope gets its 45 degrees from its member initializer, but the cosine has none. The number
// here must match that default, or a new material would hold a cosine of another slope until its
// first change.
CJorrMaterial::CJorrMaterial() : sm_fJumpSlopeCos(phySlopeCos(45.0f)) {}

CDataType *CJorrMaterial::mdGetDataType(void) const { return mdTypeOf<CJorrMaterial>(); }

// The base class derives its own values first, then the jump cosine is computed afresh. Code that
// sets the slope directly must call this, or the cosine stays that of the old slope.
void CJorrMaterial::mdPostChange(void) {
  CMaterialAttributes::mdPostChange();
  sm_fJumpSlopeCos = phySlopeCos(sm_fJumpSlope);
}

// A read can bring in a new slope, so the derived values are worked out again just as after an
// edit.
void CJorrMaterial::mdPostRead(void) { mdPostChange(); }

// One list serves both calls below, so registering and unregistering name exactly the same type.
#define MAT_FILETYPE_NAMES "CJorrMaterial", "Material", "*.mat", "CJorrMaterial", "Material"

void svcStartMaterial(void) {
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(MAT_FILETYPE_NAMES);
}

void svcStopMaterial(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(MAT_FILETYPE_NAMES);
}

namespace {
// The cosine is declared without a display name, being derived from the slope. An alias gives a
// member a second name besides its own.
constexpr SDeclMember _admJorrMaterial[] = {
  MD_MEMBER(CJorrMaterial, sm_fJumpSlope, "FLOAT").Display("Maximum slope for jumping"),
  MD_MEMBER(CJorrMaterial, sm_fJumpSlopeCos, "FLOAT"),
  MD_MEMBER(CJorrMaterial, sm_fAutoJumpHeightBooster, "FLOAT").Display("Autojump height booster"),
  MD_MEMBER(CJorrMaterial, sm_fMovementSpeedMultiplier, "FLOAT").Display("Movement speed multiplier"),
  MD_MEMBER(CJorrMaterial, sm_bApplySpeedMultiplierOnPlayersOnly, "BOOL")
    .Display("Apply speed multiplier only on players"),
  MD_MEMBER(CJorrMaterial, sm_fSurfaceDamagePeriod, "FLOAT")
    .Display("Surface damage period")
    .Alias("sm_fDamageApplyPeriod"),
  MD_MEMBER(CJorrMaterial, sm_fSurfaceDamageDelay, "FLOAT").Display("Surface damage delay"),
  MD_MEMBER(CJorrMaterial, sm_slSurfaceDamage, "SLONG").Display("Surface damage").Alias("sm_slApplyDamageAmount"),
  MD_MEMBER(CJorrMaterial, sm_dtSurfaceDamageType, "EDamageType").Display("Surface damage type"),
  MD_MEMBER(CJorrMaterial, sm_fContentDamagePeriod, "FLOAT").Display("Content damage period"),
  MD_MEMBER(CJorrMaterial, sm_fContentDamageDelay, "FLOAT").Display("Content damage delay"),
  MD_MEMBER(CJorrMaterial, sm_slContentDamage, "SLONG").Display("Content damage"),
  MD_MEMBER(CJorrMaterial, sm_dtContentDamageType, "EDamageType").Display("Content damage type"),
  MD_MEMBER(CJorrMaterial, sm_bApplyDamageOnPlayersOnly, "BOOL").Display("Apply damage on players only"),
  MD_MEMBER(CJorrMaterial, sm_iEveryNthBulletCreatesEffect, "INDEX")
    .Display("Every n'th bullet creates effect in frame"),
  MD_MEMBER(CJorrMaterial, sm_ppsParticleScheme, "Ptr<CParticleScheme>").Display("Particle scheme"),
  MD_MEMBER(CJorrMaterial, sm_pssSoundScheme, "Ptr<CSoundScheme>").Display("Sound scheme"),
  MD_MEMBER(CJorrMaterial, sm_fFirePropagationSpeed, "FLOAT").Display("Fire propagation speed"),
  MD_MEMBER(CJorrMaterial, sm_pssDecalScheme, "Ptr<CDecalScheme>").Display("Decal scheme"),
};
constexpr SDeclRecord _adrJorrMaterial[] = {
  mdStruct<CJorrMaterial>("CJorrMaterial").Base("CMaterialAttributes").Display("Material").Members(_admJorrMaterial),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Materials/JorrMaterial", _adrJorrMaterial);
