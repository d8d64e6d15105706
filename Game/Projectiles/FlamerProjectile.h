#pragma once
// One flame of a flamer's stream: a generic projectile without gravity that
// passes through the one who fired it, sets each entity it touches on fire
// once and burns it for a fixed amount. The flamer links its flames: each to
// the newer flame it trails into (the newest to the weapon) and into the
// list of all the flames it fired, which its trail walks.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Game/Projectiles/GenericProjectile.h"

struct CDamageInflictor;

// The burning damage of one flame's touch.
#define FLAMER_TOUCH_DAMAGE 10

class CFlamerProjectileProperties : public CGenericProjectileProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CFlamerProjectileEntity : public CGenericProjectileEntity, public CFlamerFlame {
public:
  Handle<CEntity> en_henFollower;            // the newer flame, or the weapon after the newest
  Handle<CEntity> en_henProjectileListNext;  // the older flame in the weapon's list
  BOOL en_bAlreadyBounced = FALSE;           // it touched a "solid" hull
  CStaticStackArray<Handle<CEntity>> en_ahenAlreadyApplied;  // set on fire by this flame

  CFlamerProjectileEntity();
  ~CFlamerProjectileEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Flames fly without gravity.
  void OnCreate(CEntityProperties *pep) override;
  void OnTouch(const SContactNotification &cn) override;
  // The one who fired it is passed through.
  ULONG OnContact(const SContactNotification &cn, ULONG ulSideFlags) override;
  IDENT GetCollisionCategory(void) override;

  // The entity catches fire at the contact's point, on its flame entity
  // (made when it does not burn yet). Projectiles and entities without a
  // model do not burn.
  static void SetOnFire(CEntity *pen, const SContactNotification &cn, const CDamageInflictor &di);

  // ---- The flame as the trail walks it ----
  CFlamerFlame *GetNextFlame(void) const override;
  CFlamerFlame *GetSuccessor(void) const override;
  BOOL IsActive(void) const override;
  Vector3f GetPosition(void) const override;
  Time GetSpawnTime(void) const override { return en_tmSpawnTime; }
  BOOL TrailsIntoWeapon(void) const override;
};

// The flame of that handle, null when it is gone or is no flame.
CFlamerProjectileEntity *prjGetFlame(const Handle<CEntity> &hen);
