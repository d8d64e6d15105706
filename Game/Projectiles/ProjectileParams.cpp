// The projectile parameter resource and the per-shot properties: their
// damage and radius pairs at a firing power, the repair of values a damaged
// file cannot mean, and their reflection (how ".ep" and world files are read
// and how editors show them).
#include "Game/Projectiles/ProjectileParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <iterator>

// The graph is held by a plain owning pointer, marked MDF_OWNS in the member table below. Copying
// the class is deleted in the header, so two records cannot delete the same graph.
CBaseProjectileParams::~CBaseProjectileParams() {
  if (ba_pgrTrailPowerOverVelocity != nullptr) obDeleteObject(ba_pgrTrailPowerOverVelocity);
  ba_pgrTrailPowerOverVelocity = nullptr;
}

CDataType *CBaseProjectileParams::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileParams>(); }
CDataType *CBaseProjectileProperties::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileProperties>(); }

namespace {
// One repair rule: which member, the value that replaces a bad one, and the name used in the
// warning. Being a template over the class, it serves both the shared parameters and the per-shot
// properties.
template<class C> struct SFloatDefault {
  FLOAT C::*fd_pf;
  FLOAT fd_fDefault;
  const char *fd_strName;
};
// The name is made from the member itself, so the warning text follows a renamed field without a
// second edit.
#define PRJ_FLOAT(Class, member, fDefault) SFloatDefault<Class>{&Class::member, fDefault, #member}

// The defaults repeat the initialisers in the header and must be changed together with them;
// otherwise a repaired record would differ from a freshly made one. A new FLOAT member also needs
// a row here, or a damaged value in it goes through unrepaired.
const SFloatDefault<CBaseProjectileParams> _afdParams[] = {
  PRJ_FLOAT(CBaseProjectileParams, bp_fFlyingSpeed, 30.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fMinimumLivingVelocity, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fStretch, 1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fDamageHotspot, 8.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fDamageHotspotMax, 8.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fDamageFalloff, 16.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fDamageFalloffMax, 16.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fImpactForceImpulse, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fImpactForceImpulseUpRatio, 0.5f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fRangeForceImpulse, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fRangeForceImpulseUpRatio, 0.5f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fLifeTime, 5.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fDontExplodePeriod, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekFrequency, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekPredictionRatio, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekingConeDeg, 30.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekingAngVSDistRatio, 0.5f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekingMaxDistance, 100.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fStopSeekingDistance, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekingAngularVelocity, 30.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekMovedCheckPeriod, 0.25f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSeekMovedCheckDistanceRatio, 0.25f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fMinPowerSeekingRatio, 1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fFlyingSoundFallOff, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fFlyingSoundHotSpot, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fExplodeSoundFallOff, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fExplodeSoundHotSpot, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fSwitchToBigMechanismTime, -1.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fThreatRange, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fInvisibilityPeriod, 0.0f),
  PRJ_FLOAT(CBaseProjectileParams, bp_fFakeRotationDeceleration, 0.0f),
};
// The -1 defaults carry a meaning: a repaired launch velocity falls back to the parameters'
// bp_fFlyingSpeed, and a repaired life after touch lets the touch decide at once.
const SFloatDefault<CBaseProjectileProperties> _afdProperties[] = {
  PRJ_FLOAT(CBaseProjectileProperties, bpp_fFireingPower, 0.0f),
  PRJ_FLOAT(CBaseProjectileProperties, bpp_fLaunchVelocity, -1.0f),
  PRJ_FLOAT(CBaseProjectileProperties, bpp_fDamageMultiplier, 1.0f),
  PRJ_FLOAT(CBaseProjectileProperties, bpp_fStretch, 1.0f),
  PRJ_FLOAT(CBaseProjectileProperties, bpp_fProjectileLifeAfterTouch, -1.0f),
};

// The row count is deduced from the array, so a table can grow without any change here.
template<class C, size_t ct> void RepairFloats(C &rec, const SFloatDefault<C> (&afd)[ct], const char *strClass) {
  for (const SFloatDefault<C> &fd : afd) rec.*fd.fd_pf = gmSafeFloat(rec.*fd.fd_pf, fd.fd_fDefault, strClass, fd.fd_strName);
}

// The spins and the light's offset: every one of them is zero by default.
void RepairVector(Vector3f &v, const char *strClass, const char *strMember) {
  // The vector is repaired as a whole: (10, NaN, 5) becomes (0, 0, 0), since keeping the two good
  // parts would leave a spin or offset nobody set. Finite values stay, however large.
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return;
  gmReportValueRepair(strClass, strMember, "zero");
  v = Vector3f(0, 0, 0);
}
}  // namespace

// The base class finishes its own reading step first, then the repairs run over the values just
// read. Of the whole-number members only the flags and the damage type are checked; powers and
// damages stay as read.
void CBaseProjectileParams::mdScriptPostRead(void) {
  CEntityParams::mdScriptPostRead();
  // mdGetDataType() is virtual, so a derived class that overrides it appears in the warnings under
  // its own name.
  const char *strClass = mdGetDataType()->GetNameText();
  RepairFloats(*this, _afdParams, strClass);
  RepairVector(bp_vMinRandomRotation, strClass, "bp_vMinRandomRotation");
  RepairVector(bp_vMaxRandomRotation, strClass, "bp_vMaxRandomRotation");
  RepairVector(bp_vFastLightOffset, strClass, "bp_vFastLightOffset");
  RepairVector(bp_vFakeRotationVelocityMin, strClass, "bp_vFakeRotationVelocityMin");
  RepairVector(bp_vFakeRotationVelocityMax, strClass, "bp_vFakeRotationVelocityMax");
  // Only the undefined bits are dropped: 0x07 becomes 0x03, and the flags that were validly set
  // survive.
  if (bp_ulFlags & ~PF_MASK_DEFINED) {
    gmReportValueRepair(strClass, "bp_ulFlags", "its defined bits");
    bp_ulFlags &= PF_MASK_DEFINED;
  }
  // The replacement is the same type a new record starts with.
  if (!dmtIsDefined(bp_dtDirectDamageType)) {
    gmReportValueRepair(strClass, "bp_dtDirectDamageType", "DMT_IMPACT");
    bp_dtDirectDamageType = DMT_IMPACT;
  }
}

void CBaseProjectileProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = mdGetDataType()->GetNameText();
  RepairFloats(*this, _afdProperties, strClass);
  // This float lies inside the inflictor, so no pointer to a direct member of the class can reach
  // it and it cannot be a table row. It is repaired by hand, with the dotted path as its name in
  // the warning.
  bpp_diInflictor.di_fDamageMultiplier =
    gmSafeFloat(bpp_diInflictor.di_fDamageMultiplier, 1.0f, strClass, "bpp_diInflictor.di_fDamageMultiplier");
  RepairVector(bpp_vLaunchAngularVelocity, strClass, "bpp_vLaunchAngularVelocity");
}

// With 10 and 50 a power of 0.25 gives 20. The power is not clamped, so 1.5 would give 70; callers
// that want to stay within the pair must pass 0 to 1.
DOUBLE CBaseProjectileParams::DirectDamageAt(FLOAT fPower, BOOL bEasy) const {
  SLONG d = bp_slDirectDamage, D = bp_slDirectDamageMax;
  if (bEasy) {
    // Each end is replaced on its own. With 10 and 50 as the normal pair, an easy minimum of 5 and
    // an easy maximum of -1, the range becomes 5 to 50. An easy value of 0 counts as set and means
    // no damage at that end.
    if (bp_slDirectDamageEasy >= 0) d = bp_slDirectDamageEasy;
    if (bp_slDirectDamageEasyMax >= 0) D = bp_slDirectDamageEasyMax;
  }
  // Both ends become DOUBLE before the subtraction, as the difference of two large SLONG values of
  // opposite sign could overflow. A maximum below the minimum is allowed and makes the damage fall
  // as the power grows.
  return (DOUBLE)d + ((DOUBLE)D - (DOUBLE)d) * fPower;
}
// Works like DirectDamageAt() with its own four members; the sum is done in DOUBLE and narrowed to
// FLOAT only at the end.
FLOAT CBaseProjectileParams::AreaDamageAt(FLOAT fPower, BOOL bEasy) const {
  SLONG a = bp_slAreaDamage, A = bp_slAreaDamageMax;
  if (bEasy) {
    if (bp_slAreaDamageEasy >= 0) a = bp_slAreaDamageEasy;
    if (bp_slAreaDamageEasyMax >= 0) A = bp_slAreaDamageEasyMax;
  }
  return (FLOAT)((DOUBLE)a + ((DOUBLE)A - (DOUBLE)a) * fPower);
}
// The radii have no easy variants, so difficulty changes the damage but not the reach. A pair of 8
// and 12 gives 10 at power 0.5.
FLOAT CBaseProjectileParams::HotSpotAt(FLOAT fPower) const {
  return bp_fDamageHotspot + (bp_fDamageHotspotMax - bp_fDamageHotspot) * fPower;
}
// With the default pair of 16 and 16 the firing power has no influence. Nothing here keeps the
// fall-off at or above the hot spot; that is up to the values in the file.
FLOAT CBaseProjectileParams::FallOffAt(FLOAT fPower) const {
  return bp_fDamageFalloff + (bp_fDamageFalloffMax - bp_fDamageFalloff) * fPower;
}

Ptr<CBaseProjectileParams> ObtainProjectileParams(const CString &strFile) {
  // An empty name means no parameters and returns null without asking the stock, so callers must
  // be ready for null.
  if (strFile.IsEmpty()) return Ptr<CBaseProjectileParams>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseProjectileParams>(), 0, FALSE, TRUE, 3, strFile.ConstData(), "");
  // The cast turns a resource of another class into null rather than a wrongly typed pointer. The
  // returned reference is made while pres still holds its own, so the resource is not let go in
  // between.
  return Ptr<CBaseProjectileParams>(dynamic_cast<CBaseProjectileParams *>(pres.Get()));
}

namespace {
// The third value covers both bits of the first two, so a word with falling and seeking set is
// equal to PF_CASTS_SHADOW.
constexpr SDeclEnumEntry _adeeProjectileFlags[] = {
  {PF_FALLING, "PF_FALLING", "Falling"},
  {PF_SEEK_TARGET, "PF_SEEK_TARGET", "Seek target"},
  {PF_CASTS_SHADOW, "PF_CASTS_SHADOW", "Cast shadow"},
};

// Shortens the rows of the one table below and is undefined right after it, so that the brief name
// cannot clash further down.
#define BP(member, type) MD_MEMBER(CBaseProjectileParams, member, type)
// Each row ties a member to its type and its editor label. A type is given by name or, for
// pointers, as mdByIndex(n), which refers to the numbered rows of _adrProjectileParams;
// renumbering there must be matched here. Some labels differ from the member names:
// bp_fFlyingSpeed is shown as "Launch velocity". The (min) and (max) labels are the values at
// firing power 0 and 1.
constexpr SDeclMember _admBaseProjectileParams[] = {
  BP(bp_pmcModel, mdByIndex(1)).Display("Model"),
  BP(bp_ulFlags, "ProjectileFlags").Display("Flags"),
  BP(bp_fFlyingSpeed, "FLOAT").Display("Launch velocity"),
  BP(bp_bEnforceXZVelocity, "BOOL").Display("Enforce launch XZ velocity"),
  BP(bp_fMinimumLivingVelocity, "FLOAT").Display("Min living velocity"),
  BP(ba_pgrTrailPowerOverVelocity, mdByIndex(2)).Display("Trail power over velocity").Flags(MDF_OWNS),
  BP(bp_bAddShooterVelocity, "BOOL").Display("Add shooter's velocity"),
  BP(bp_bHorizontalProjectile, "BOOL").Display("Horizontal projectile"),
  BP(bp_vMinRandomRotation, "Vector3f").Display("Min random rotation"),
  BP(bp_vMaxRandomRotation, "Vector3f").Display("Max random rotation"),
  BP(bp_fStretch, "FLOAT").Display("Stretch"),
  BP(bp_slPiercingPowerMin, "SLONG").Display("Min piercing power"),
  BP(bp_slPiercingPowerMax, "SLONG").Display("Max piercing power"),
  BP(bp_dtDirectDamageType, "EDamageType").Display("Type of direct damage"),
  BP(bp_slDirectDamage, "SLONG").Display("Damage (min)"),
  BP(bp_slDirectDamageMax, "SLONG").Display("Damage (max)"),
  BP(bp_slAreaDamage, "SLONG").Display("Range damage (min)"),
  BP(bp_slAreaDamageMax, "SLONG").Display("Range damage (max)"),
  BP(bp_slDirectDamageEasy, "SLONG").Display("Damage (min) Easy"),
  BP(bp_slDirectDamageEasyMax, "SLONG").Display("Damage (max) Easy"),
  BP(bp_slAreaDamageEasy, "SLONG").Display("Range damage (min) Easy"),
  BP(bp_slAreaDamageEasyMax, "SLONG").Display("Range damage (max) Easy"),
  BP(bp_fDamageHotspot, "FLOAT").Display("Damage hot spot (min)"),
  BP(bp_fDamageHotspotMax, "FLOAT").Display("Damage hot spot (max)"),
  BP(bp_fDamageFalloff, "FLOAT").Display("Damage fall off (min)"),
  BP(bp_fDamageFalloffMax, "FLOAT").Display("Damage fall off (max)"),
  BP(bp_fImpactForceImpulse, "FLOAT").Display("Impact force impulse"),
  BP(bp_fImpactForceImpulseUpRatio, "FLOAT").Display("Impact force impulse lift ratio"),
  BP(bp_fRangeForceImpulse, "FLOAT").Display("Range force impulse"),
  BP(bp_fRangeForceImpulseUpRatio, "FLOAT").Display("Range force impulse lift ratio"),
  BP(bp_fLifeTime, "FLOAT").Display("Life time"),
  BP(bp_fDontExplodePeriod, "FLOAT").Display("Don't explode period"),
  BP(bp_bExplodesOnFirstTouch, "BOOL").Display("Explode on first touch"),
  BP(bp_bExplodesOnPuppets, "BOOL").Display("Explode on puppets"),
  BP(bp_bUpwardProjectile, "BOOL").Display("Upward seeking projectile"),
  BP(bp_fSeekFrequency, "FLOAT").Display("Seek frequency"),
  BP(bp_fSeekPredictionRatio, "FLOAT").Display("Seek prediction ratio"),
  BP(bp_fSeekingConeDeg, "FLOAT").Display("Seek cone angle"),
  BP(bp_fSeekingAngVSDistRatio, "FLOAT").Display("Seek ang vs dist"),
  BP(bp_fSeekingMaxDistance, "FLOAT").Display("Seek max dist"),
  BP(bp_fStopSeekingDistance, "FLOAT").Display("Stop seeking dist"),
  BP(bp_fSeekingAngularVelocity, "FLOAT").Display("Seek ang velocity"),
  BP(bp_fSeekMovedCheckPeriod, "FLOAT").Display("Seek check moved period"),
  BP(bp_fSeekMovedCheckDistanceRatio, "FLOAT").Display("Seek check must pass distance ratio"),
  BP(bp_bSeekMoreTimes, "BOOL").Display("Seek more times"),
  BP(bp_fMinPowerSeekingRatio, "FLOAT").Display("Min power seeking ratio"),
  BP(bp_idEffectType, "IDENT").Display("Material effect type"),
  BP(bp_idPierceEffectType, "IDENT").Display("Pierce material effect type"),
  BP(bp_fFlyingSoundFallOff, "FLOAT").Display("Flying sound fall off"),
  BP(bp_fFlyingSoundHotSpot, "FLOAT").Display("Flying sound hot spot"),
  BP(bp_fExplodeSoundFallOff, "FLOAT").Display("Explode sound fall off"),
  BP(bp_fExplodeSoundHotSpot, "FLOAT").Display("Explode sound hot spot"),
  BP(bp_bCollideWithOwner, "BOOL").Display("Collide with owner"),
  BP(bp_bApplyDamageToOwner, "BOOL").Display("Apply damage to owner"),
  BP(bp_pflpFastLightParams, mdByIndex(3)).Display("Fast light"),
  BP(bp_vFastLightOffset, "Vector3f").Display("Fast light offset"),
  BP(bp_fSwitchToBigMechanismTime, "FLOAT").Display("Switch to big mechanism time"),
  BP(bp_idGrowAnimation, "IDENT").Display("Grow animation"),
  BP(bp_fThreatRange, "FLOAT").Display("Threat range"),
  BP(bp_fInvisibilityPeriod, "FLOAT").Display("Invisibility period"),
  BP(bp_vFakeRotationVelocityMin, "Vector3f").Display("Fake rotation velocity min"),
  BP(bp_vFakeRotationVelocityMax, "Vector3f").Display("Fake rotation velocity max"),
  BP(bp_fFakeRotationDeceleration, "FLOAT").Display("Fake rotation deceleration factor"),
  BP(bp_bExtensiveTunnelingCheck, "BOOL").Display("Uses extensive tunneling check"),
};
#undef BP

// These rows have no display labels, unlike those of the shared parameters. Both handles use index
// 0, the Handle<CEntity> row of the table below. A member added to the class needs a row here to
// be known to the reflection.
constexpr SDeclMember _admBaseProjectileProperties[] = {
  MD_MEMBER(CBaseProjectileProperties, bpp_fFireingPower, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fDamageMultiplier, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBaseProjectileProperties, bpp_henImmediatellyHit, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_henSpawner, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_iSpawnee, "INDEX"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fStretch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fProjectileLifeAfterTouch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_vLaunchAngularVelocity, "Vector3f"),
  MD_MEMBER(CBaseProjectileProperties, bpp_idDamageInflictorWeapon, "IDENT"),
};
// Rows 0 to 3 describe the handle and pointer types that the member tables refer to by number; the
// flag set is referred to by its name. Each struct names its base, so the inherited members come
// from the base's own declaration and are not repeated here.
constexpr SDeclRecord _adrProjectileParams[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(2, "CGraph*", "CGraph"),
  mdSmartPointerType(3, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdFlagSet<ProjectileFlags>("ProjectileFlags", _adeeProjectileFlags),
  mdStruct<CBaseProjectileParams>("CBaseProjectileParams").Base("CEntityParams").Members(_admBaseProjectileParams),
  mdStruct<CBaseProjectileProperties>("CBaseProjectileProperties").Base("SBaseProperties")
    .Members(_admBaseProjectileProperties),
};
}  // namespace
// Stands last because it takes the finished table, which in turn takes the member tables above it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/ProjectileParams", _adrProjectileParams);
