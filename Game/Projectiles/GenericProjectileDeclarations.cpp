// The reflection of the generic projectile: its nature and first-episode
// kind, its parameters (with the repairs of values a damaged file cannot
// mean), its properties and its entity with the two script methods. The
// kill goes from the server to the clients only: a client's call of it is
// refused on the server.
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the generic projectile's classes to the metadata system. Each class reports its own
// descriptor through mdGetDataType, which is what GetGenericParams tests before it casts down from
// the base parameters. The constexpr tables list enumerators, members and methods; one record
// array joins them, linking records by name or by number, and the block at the end hands that
// array over.
CDataType *CGenericProjectileParams::mdGetDataType(void) const { return mdTypeOf<CGenericProjectileParams>(); }
CDataType *CGenericProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CGenericProjectileProperties>();
}
CDataType *CGenericProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CGenericProjectileEntity>(); }

// Runs the base class's repairs first, then its own two enumerations. Health needs none here:
// below 1 it means that damage cannot destroy the projectile.
void CGenericProjectileParams::mdScriptPostRead(void) {
  CBaseProjectileParams::mdScriptPostRead();
  gpp_pnProjectileNature = (ProjectileNature)gmSafeEnum(gpp_pnProjectileNature, PN_PHYSICAL, PN_MAGIC, PN_PHYSICAL,
                                                        "CGenericProjectileParams", "gpp_pnProjectileNature");
  // The range starts at -1, so SPRT_NONE is both a valid value and the fallback: 5 stays the
  // cannon, 6 becomes none. A kind added after SPRT_CANNON must also raise the upper bound here.
  gpp_sprtProjectileType = (VQ1ProjectileType)gmSafeEnum(gpp_sprtProjectileType, SPRT_NONE, SPRT_CANNON, SPRT_NONE,
                                                         "CGenericProjectileParams", "gpp_sprtProjectileType");
}

namespace {
// These flags only describe the call; the refusal itself is in OnProjectileKilled, which looks at
// the sender.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;

constexpr SDeclEnumEntry _adeeProjectileNature[] = {
  {PN_PHYSICAL, "PN_PHYSICAL", "Physical"},
  {PN_MAGIC, "PN_MAGIC", "Magic"},
};
constexpr SDeclEnumEntry _adeeVQ1ProjectileType[] = {
  {SPRT_NONE, "SPRT_NONE", "None"},
  {SPRT_BEAST_PROJECTILE, "SPRT_BEAST_PROJECTILE", "Beast"},
  {SPRT_DEMON_FIREBALL, "SPRT_DEMON_FIREBALL", "Demon"},
  {SPRT_BEAST_BIG_PROJECTILE, "SPRT_BEAST_BIG_PROJECTILE", "Beast big"},
  {SPRT_LARVA_TAIL_PROJECTILE, "SPRT_LARVA_TAIL_PROJECTILE", "Larva tail"},
  {SPRT_LARVA_PLASMA, "SPRT_LARVA_PLASMA", "Larva plasma"},
  {SPRT_CANNON, "SPRT_CANNON", "Player's cannon"},
};

constexpr SDeclMember _admGenericProjectileParams[] = {
  MD_MEMBER(CGenericProjectileParams, gpp_pnProjectileNature, "ProjectileNature").Display("Projectile nature"),
  MD_MEMBER(CGenericProjectileParams, gpp_slHealth, "SLONG").Display("Physical projectile health"),
  MD_MEMBER(CGenericProjectileParams, gpp_idHitEffectTerm, "IDENT").Display("Hit effect term"),
  MD_MEMBER(CGenericProjectileParams, gpp_idRollEffectTerm, "IDENT").Display("Roll effect term"),
  MD_MEMBER(CGenericProjectileParams, gpp_sprtProjectileType, "VQ1ProjectileType").Display("VQ1 projectile type"),
};
// The pointer is declared as the wide CEntityParams, so any parameter resource fits; OnCreate
// checks the class before using it. The alias gives the member a second name.
constexpr SDeclMember _admGenericProjectileProperties[] = {
  MD_MEMBER(CGenericProjectileProperties, ep_pgppProjectileParams, mdByIndex(0)).Alias("gpp_pgppProjectileParams")
    .Display("Projectile params"),
};
#define GE(Member, dtlType) MD_MEMBER(CGenericProjectileEntity, Member, dtlType)
// Holds every data field the class itself adds; a new field stays unknown to the metadata until it
// is listed here. Index 2 is the array-of-handles record below.
constexpr SDeclMember _admGenericProjectileEntity[] = {
  GE(en_slHealth, "SLONG"),
  GE(en_fDesiredVelocity, "FLOAT"),
  GE(en_vDesiredAngularVelocityEul, "Vector3f"),
  GE(en_tmNextUpdate, "Time"),
  GE(en_fRotateSpeed, "FLOAT"),
  GE(en_bLockedOn, "BOOL"),
  GE(en_vVelocityBeforeBounce, "Vector3f"),
  GE(en_iRebounds, "INDEX"),
  GE(en_fGuidedMaxSpeedFactor, "FLOAT"),
  GE(en_eaPiercedEntities, mdByIndex(2)),
  GE(en_tmNextHitEffectAllowed, "Time"),
  GE(en_tmNextRollEffectAllowed, "Time"),
};
#undef GE
// Must match the numbers given to the two method records below.
constexpr SDeclTypeLink _adtlGenericProjectileMethods[] = {mdByIndex(10), mdByIndex(11)};
// Links go by the number passed to a record, not by its position: the kill is the sixth entry but
// number 10. Array 2 is built on handle 1, so renumbering one means changing its users.
// AwardCannonExpert carries no remote flags.
constexpr SDeclRecord _adrGenericProjectile[] = {
  mdSmartPointerType(0, "Ptr<CEntityParams>", "CEntityParams"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(2, "CStaticStackArray<Handle<CEntity>>", mdByIndex(1)),
  mdEnum<ProjectileNature>("ProjectileNature", _adeeProjectileNature).Display("Projectile nature"),
  mdEnum<VQ1ProjectileType>("VQ1ProjectileType", _adeeVQ1ProjectileType).Display("VQ1 projectile type"),
  MD_METHOD_FLAGGED(_ulToClients, 10, CGenericProjectileEntity, OnProjectileKilled, "void"),
  MD_METHOD(11, CGenericProjectileEntity, AwardCannonExpert, "void"),
  mdStruct<CGenericProjectileParams>("CGenericProjectileParams").Base("CBaseProjectileParams")
    .Display("Generic projectile").Members(_admGenericProjectileParams),
  mdStruct<CGenericProjectileProperties>("CGenericProjectileProperties").Base("CBaseProjectileProperties")
    .Display("Generic projectile").Members(_admGenericProjectileProperties),
  mdStruct<CGenericProjectileEntity>("CGenericProjectileEntity").Base("CBaseProjectileEntity")
    .Display("Generic projectile").Members(_admGenericProjectileEntity).Methods(_adtlGenericProjectileMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/GenericProjectile", _adrGenericProjectile);
