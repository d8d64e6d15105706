// The generic projectile's set-up, step, touch, damage, piercing count and
// its networked kill. The bump and roll effects live in
// GenericProjectileEffects.cpp, the reflection in
// GenericProjectileDeclarations.cpp.
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"
#include <algorithm>

namespace {
// The next think of the world.
constexpr FLOAT GPR_NEXT_THINK = 0.00001f;
// Distinct evil puppets one cannon ball must go through for the award.
constexpr INDEX GPR_CANNON_EXPERT_COUNT = 10;
}  // namespace

CGenericProjectileEntity::CGenericProjectileEntity() { en_eaPiercedEntities.SetAllocationStep(16); }
CGenericProjectileEntity::~CGenericProjectileEntity() {}

const CGenericProjectileParams *CGenericProjectileEntity::GetGenericParams(void) const {
  const CBaseProjectileParams *pbpp = en_pbppProjectileParams.Get();
  if (pbpp == nullptr || !mdIsDerivedFrom(pbpp->mdGetDataType(), mdTypeOf<CGenericProjectileParams>())) return nullptr;
  return static_cast<const CGenericProjectileParams *>(pbpp);
}

void CGenericProjectileEntity::OnCreate(CEntityProperties *pep) {
  if (CGenericProjectileProperties *pgpp = dynamic_cast<CGenericProjectileProperties *>(pep)) {
    // Parameters of another projectile class make a base projectile; any
    // other resource none (the class's own file is then looked for).
    CEntityParams *pepParams = pgpp->ep_pgppProjectileParams.Get();
    CBaseProjectileParams *pbpp = nullptr;
    if (pepParams != nullptr && mdIsDerivedFrom(pepParams->mdGetDataType(), mdTypeOf<CBaseProjectileParams>())) {
      pbpp = static_cast<CBaseProjectileParams *>(pepParams);
    }
    en_pbppProjectileParams = Ptr<CBaseProjectileParams>(pbpp);
    const CGenericProjectileParams *pgppParams = GetGenericParams();
    en_slHealth = pgppParams != nullptr ? pgppParams->gpp_slHealth : -1;
  }
  CBaseProjectileEntity::OnCreate(pep);
  SetUpSteering();
}

void CGenericProjectileEntity::OnStep(void) {
  CBaseProjectileEntity::OnStep();
  // The base step may have exploded it.
  if (!IsStepping()) return;
  StepSteering();
}

void CGenericProjectileEntity::OnTouch(const SContactNotification &cn) {
  if (en_pbo != nullptr && GetGenericParams() != nullptr) {
    SpawnContactEffects(cn);
    if (FilterTouch(cn)) return;
  }
  CBaseProjectileEntity::OnTouch(cn);
}

BOOL CGenericProjectileEntity::IsAimable(void) const {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  return pgpp != nullptr && pgpp->gpp_pnProjectileNature == PN_PHYSICAL && en_diInflictor.di_iAlignment == BA_EVIL;
}

void CGenericProjectileEntity::OnReceiveDamage(CDamage &dmg) {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  if (pgpp == nullptr || pgpp->gpp_pnProjectileNature != PN_PHYSICAL || en_slHealth < 1) return;
  // Saturated: a lethal amount (or a negative one) must not wrap around.
  const SQUAD sqHealth = (SQUAD)en_slHealth - (SQUAD)dmg.dmg_slAmount;
  en_slHealth = (SLONG)std::clamp<SQUAD>(sqHealth, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL);
  if (en_slHealth <= 0) {
    OnProjectileKilled();
    return;
  }
  // One cannon ball shoots down another whatever health it has left.
  if (pgpp->gpp_sprtProjectileType == SPRT_CANNON && dmg.dmg_eType == DMT_PIERCING &&
      dmg.dmg_idWeapon == IDENT("Cannon")) {
    OnProjectileKilled();
  }
}

BOOL CGenericProjectileEntity::WantsAllContacts(void) {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  return pgpp != nullptr && (pgpp->gpp_idHitEffectTerm != IDENT() || pgpp->gpp_idRollEffectTerm != IDENT());
}

void CGenericProjectileEntity::OnPierced(CEntity *penPierced) {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  if (pgpp == nullptr || pgpp->gpp_sprtProjectileType != SPRT_CANNON) return;
  CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(penPierced);
  if (ppup == nullptr || ppup->en_baAlignment != BA_EVIL) return;
  for (INDEX i = 0; i < en_eaPiercedEntities.Count(); i++) {
    if (en_eaPiercedEntities[i].Get() == ppup) return;
  }
  en_eaPiercedEntities.Push() = Handle<CEntity>(ppup);
  if (en_eaPiercedEntities.Count() == GPR_CANNON_EXPERT_COUNT) AwardCannonExpert();
}

IDENT CGenericProjectileEntity::GetCollisionCategory(void) {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  if (pgpp != nullptr && pgpp->gpp_pnProjectileNature == PN_MAGIC) return IDENT("projectile_magic");
  return IDENT("projectile_solid");
}

void CGenericProjectileEntity::OnProjectileKilled(void) {
  // An exploded projectile has no model left and its removal is pending: a
  // second explosion would do nothing but replace that removal.
  if (en_pre == nullptr) {
    gieTakeReceivedCall();
    return;
  }
  if (netHasAuthority()) {
    // Only the server kills projectiles: a client's call would otherwise
    // explode every projectile in flight.
    INDEX iSender = -1;
    if (gieTakeReceivedCall(&iSender) && iSender >= 0) {
      conWarning("CGenericProjectileEntity::OnProjectileKilled(): Call from client %1 refused.\n", iSender);
      return;
    }
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  // The authority tells every peer; a client acts only on the server's call.
  if (!gieRunsFromAuthority(as, "OnProjectileKilled")) return;
  ScheduleThink(GPR_NEXT_THINK, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
}

void CGenericProjectileEntity::AwardCannonExpert(void) {
  const CPuppetEntity *ppup = dynamic_cast<const CPuppetEntity *>(en_diInflictor.di_henInflictor.Get());
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->AwardAchievement("CannonExpert");
}
