// The projectile entity's reflection: its members in order and the methods
// scripts (and its own scheduled explosion) call.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The parts are the projectile's own, made at set-up: never saved or copied.
#define BPE(member, type) MD_MEMBER(CBaseProjectileEntity, member, type)
// Types that need a record of their own are given as mdByIndex(n), where n is the number of a
// record in _adrBaseProjectile: en_pre uses 4, the CModelRenderable* record, and en_henSpawner
// uses 0, the entity handle. A number changed there must be changed here too. The type text need
// not be the C++ spelling: en_ulSoundFlags is a ULONG in the class but is declared as SndFlags.
// The flying sound itself (7) carries no flag, unlike the source that plays it (6), because it is
// a shared resource and not a part.
constexpr SDeclMember _admBaseProjectile[] = {
  BPE(en_tmSpawnTime, "Time"),
  BPE(en_fFireingPower, "FLOAT"),
  BPE(en_fLaunchVelocity, "FLOAT"),
  BPE(en_pmch, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_pbo, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_pre, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_preTrail, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_pssFlying, mdByIndex(6)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_ulSoundFlags, "SndFlags"),
  BPE(en_iConeAngle, "INDEX"),
  BPE(en_iSoftAngle, "INDEX"),
  BPE(en_fConeVolume, "FLOAT"),
  BPE(en_tmLastSeekTime, "Time"),
  BPE(en_fSeekingConeCos, "FLOAT"),
  BPE(en_henSeekingPuppet, mdByIndex(0)),
  BPE(en_pbsFlyingSound, mdByIndex(7)),
  BPE(en_bTargetMissed, "BOOL"),
  BPE(en_henImmediatellyHit, mdByIndex(0)),
  BPE(en_hhuHit, mdByIndex(8)),
  BPE(en_vLastDesiredVelocty, "Vector3f"),
  BPE(en_henSpawner, mdByIndex(0)),
  BPE(en_iSpawnee, "INDEX"),
  BPE(en_fProjectileLifeAfterTouch, "FLOAT"),
  BPE(en_fStretch, "FLOAT"),
  BPE(en_bProjectileWaitsDeath, "BOOL"),
  BPE(en_bBeenLookingTowardsTarget, "BOOL"),
  BPE(en_tmLastMovedCheck, "Time"),
  BPE(en_diInflictor, "CDamageInflictor"),
  BPE(en_pbppProjectileParams, mdByIndex(1)),
  BPE(en_fDamageMultiplier, "FLOAT"),
  BPE(en_qvNetPlacement, "QuatVect"),
  BPE(en_vNetVelocity, "Vector3f"),
  BPE(en_idDamageInflictorWeapon, "IDENT"),
  BPE(en_preFastLight, mdByIndex(9)).Flags(MDF_NOTSAVEDORCOPIED),
  BPE(en_tmSwitchToBigMechanism, "Time"),
  BPE(en_bHitNonOwner, "BOOL"),
  BPE(en_tmPassThroughMaterial, "Time"),
  BPE(en_vFakeRotationVelocity, "Vector3f"),
};
#undef BPE

// The order and types follow ScriptBeDestroyedByPeircingProjectile. The inflictor comes as an
// entity handle (record 0), which the script form turns into a plain pointer before it calls the
// virtual method.
constexpr SDeclArgument _adaBeDestroyed[] = {
  {"Vector3f", "vDirection"}, {"IDENT", "idWeapon"}, {mdByIndex(0), "henInflictor"}};
// These are the numbers of the function type records below, not positions in an array. A further
// method needs its type record, its global record and a link here.
constexpr SDeclTypeLink _adtlProjectileMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
                                                    mdByIndex(24)};

using P = CBaseProjectileEntity;
// Records 0 to 9 describe types and 20 to 24 methods. Each method has two records: its type under
// a number, and a global with the qualified name that refers back to that number. They bind the
// Script forms, so a script call still reaches the virtual method of a derived projectile. The
// resilience is declared as INDEX because its Script form cuts the FLOAT down, 2.9 becoming 2.
constexpr SDeclRecord _adrBaseProjectile[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CBaseProjectileParams>", "CBaseProjectileParams"),
  mdPointerType(2, "CMechanism*", "CMechanism"),
  mdPointerType(3, "CBody*", "CBody"),
  mdPointerType(4, "CModelRenderable*", "CModelRenderable"),
  mdPointerType(5, "CEffectRenderable*", "CEffectRenderable"),
  mdPointerType(6, "CSoundSource*", "CSoundSource"),
  mdSmartPointerType(7, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(8, "Handle<CAspect>", "CAspect"),
  mdPointerType(9, "CFastLightRenderable*", "CFastLightRenderable"),
  mdFunctionType<&P::ScriptExplode>(20, "CBaseProjectileEntity", "Explode", "void"),
  mdFunctionGlobal<&P::ScriptExplode>("CBaseProjectileEntity::Explode", 20),
  mdFunctionType<&P::ScriptGetModelRenderable>(21, "CBaseProjectileEntity", "GetModelRenderable", mdByIndex(4)),
  mdFunctionGlobal<&P::ScriptGetModelRenderable>("CBaseProjectileEntity::GetModelRenderable", 21),
  mdFunctionType<&P::ScriptForcesPiercingProjectileToExplode>(22, "CBaseProjectileEntity",
                                                              "ForcesPiercingProjectileToExplode", "BOOL"),
  mdFunctionGlobal<&P::ScriptForcesPiercingProjectileToExplode>(
    "CBaseProjectileEntity::ForcesPiercingProjectileToExplode", 22),
  mdFunctionType<&P::ScriptGetPiercingProjectileResilience>(23, "CBaseProjectileEntity",
                                                            "GetPiercingProjectileResilience", "INDEX"),
  mdFunctionGlobal<&P::ScriptGetPiercingProjectileResilience>(
    "CBaseProjectileEntity::GetPiercingProjectileResilience", 23),
  mdFunctionType<&P::ScriptBeDestroyedByPeircingProjectile, _adaBeDestroyed>(24, "CBaseProjectileEntity",
                                                                             "BeDestroyedByPeircingProjectile", "void"),
  mdFunctionGlobal<&P::ScriptBeDestroyedByPeircingProjectile>(
    "CBaseProjectileEntity::BeDestroyedByPeircingProjectile", 24),
  mdStruct<CBaseProjectileEntity>("CBaseProjectileEntity").Base("SBaseEntity").Display("Base projectile")
    .Members(_admBaseProjectile).Methods(_adtlProjectileMethods),
};
}  // namespace
// Only the record table is handed over; the member and method arrays are reached through its
// mdStruct record.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/ProjectileEntity", _adrBaseProjectile);
