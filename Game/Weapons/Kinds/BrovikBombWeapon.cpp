/*
 * Runs the bomb from lit fuse to next bomb as a chain of states and timed calls. OnFire puts the
 * weapon into its fuse state, Explode deals the damage and schedules OnExplosionFinished, and that
 * either starts the reload, which the base class completes, or goes idle and tells the holder.
 * Explode finds its victims through the world information and its centre through the holder, and
 * copes with either being absent.
 */
#include "Game/Weapons/Kinds/BrovikBombWeapon.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

constexpr FLOAT BOMB_KILL_RADIUS = 250.0f;
constexpr FLOAT BOMB_FINISH_DELAY = 1.0f;
constexpr FLOAT BOMB_RELOAD_FADE = 0.2f;

Vector3f BombPositionOf(const CEntity *pen) {
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

}  // namespace

CBrovikBombWeaponEntity::CBrovikBombWeaponEntity() {
  en_wiWeaponIndex = WI_BROVIK_BOMB;
}

CDataType *CBrovikBombWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponEntity>(); }

BOOL CBrovikBombWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // The base class decides first whether the shot happens. The fuse state is entered only if it
  // fired and did not ask to stop, and the result is FALSE in both cases.
  if (CBaseWeaponEntity::OnFire(fFirePower, bStop) && !bStop) SetState(WS_WAIT_FUSE_TO_BURN);
  return FALSE;
}

void CBrovikBombWeaponEntity::Explode(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Without its holder the bomb kills nothing; the weapon still goes on.
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) {
    const Vector3f vOwner = BombPositionOf(penOwner);
    // The list holds handles because dealing damage to one puppet may delete others still ahead in
    // it.
    CStaticStackArray<Handle<CEntity>> ahenPuppets;
    ahenPuppets.SetAllocationStep(16);
    if (pwie != nullptr) pwie->GetExistingPuppets(ahenPuppets);
    for (INDEX i = 0; i < ahenPuppets.Count(); i++) {
      // A puppet that an earlier victim's death took away is skipped.
      CEntity *pen = ahenPuppets[i].Get();
      // The type test also guards the static_cast below.
      if (pen == nullptr || pen->IsBeingDeleted() || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CPuppetEntity>())) {
        continue;
      }
      CPuppetEntity *penVictim = static_cast<CPuppetEntity *>(pen);
      // Puppets of any other alignment are spared, whatever their distance.
      if (penVictim->en_baAlignment != BA_EVIL || !penVictim->TestFlag16()) continue;
      const Vector3f vVictim = BombPositionOf(penVictim);
      // Compares squares, which saves a root: the limit is 62500. A puppet offset by (200, 0, 200)
      // gives 80000 and is spared, while one at exactly 250 is hit. Height counts as much as the
      // other axes.
      if (LengthSquared(vVictim - vOwner) > BOMB_KILL_RADIUS * BOMB_KILL_RADIUS) continue;
      // Each victim gets a fresh record, so nothing carries over from the one before.
      CDamage dmg;
      penOwner->FillDamageSource(dmg);
      dmg.dmg_slAmount = DMG_KILL_AMOUNT;
      dmg.dmg_eType = DMT_BROVIK_BOMB;
      dmg.dmg_vDirection = Vector3f(0, 0, 0);
      dmg.dmg_vHitPosition = vVictim;
      penVictim->OnReceiveDamage(dmg);
    }
  }
  // The world information passes the moment on to the other machines.
  if (pwie != nullptr) pwie->OnBrovikBombExploded();
  // Stands outside both null checks: without this call nothing here would take the weapon out of
  // its fuse state.
  ScheduleWeaponThink(BOMB_FINISH_DELAY, &mdMethodThunk<&CBrovikBombWeaponEntity::OnExplosionFinished>);
}

void CBrovikBombWeaponEntity::OnExplosionFinished(void) {
  if (!CanFire()) {
    // The state is set before the holder is told, so OnWeaponReady finds the weapon already idle.
    SetState(WS_IDLE);
    if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->OnWeaponReady(this);
    return;
  }
  SetState(WS_RELOAD);
  NewWeaponAnimState(FALSE, BOMB_RELOAD_FADE);
  const IDENT idReload = GetReloadAnim();
  AddWeaponAnim(idReload, PAF_REMOVEONEND, 1.0f);
  // The reload lasts as long as its animation, then the base class's handler takes over.
  ScheduleWeaponThink(GetWeaponAnimLength(idReload), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponReloaded>);
}

CDataType *CBrovikBombWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponParams>(); }
CDataType *CBrovikBombWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponProperties>(); }
CDataType *CBrovikBombWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponRenderingParams>(); }

namespace {
// These indices must match the numbers given to the two MD_METHOD records below.
constexpr SDeclTypeLink _adtlBrovikBombWeaponMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrBrovikBombWeapon[] = {
  // Thinks of the weapon; not open to level content.
  MD_METHOD(0, CBrovikBombWeaponEntity, Explode, "void"),
  MD_METHOD(1, CBrovikBombWeaponEntity, OnExplosionFinished, "void"),
  mdStruct<CBrovikBombWeaponEntity>("CBrovikBombWeaponEntity").Base("CBaseWeaponEntity")
    .Methods(_adtlBrovikBombWeaponMethods),
  mdStruct<CBrovikBombWeaponParams>("CBrovikBombWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CBrovikBombWeaponProperties>("CBrovikBombWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CBrovikBombWeaponRenderingParams>("CBrovikBombWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/BrovikBombWeapon", _adrBrovikBombWeapon);
