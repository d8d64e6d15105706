#pragma once
// A puppet world for bullets: a walker that owns a shooter, boxes of a
// material whose decal scheme names the bullet terms, owned by entities
// that note the damages they receive, and a decal collector that notes
// which decal each spawn asked for and where.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Ptr.h"
#include <vector>

class CDecalConfig;
class CDecalGroupHolder;
class CDecalScheme;
class CJorrMaterial;
class CShooterEntity;

// An entity that keeps the damages it receives; it may delete an entity
// when hit (a shooter destroyed by its own bullet).
class CBtsTarget : public SBaseEntity {
public:
  std::vector<CDamage> bt_admg;
  Handle<CEntity> bt_henDeleteOnHit;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override;
};

// One decal a spawn asked for.
struct SBtsDecal {
  CDecalConfig *bd_pdc;
  Matrix34f bd_mPlacement;
};

class BulletWorld : public PuppetWorldFixture {
public:
  static std::vector<SBtsDecal> &Decals(void);

protected:
  CPwtWalkerPuppet *bw_penOwner = nullptr;
  CShooterEntity *bw_pshe = nullptr;
  Ptr<CJorrMaterial> bw_pjm;
  Ptr<CDecalScheme> bw_pds;
  Ptr<CDecalGroupHolder> bw_pdgh;
  // The decals of the terms, by name (see DecalOf).
  std::vector<std::pair<IDENT, Ptr<CDecalConfig> > > bw_aDecals;
  void *bw_pfnCollectorSaved = nullptr;
  CDecalGroupHolder *bw_pdghSaved = nullptr;
  BOOL bw_bDecalsSaved = FALSE;
  INDEX bw_iSkinSaved = 0;
  SRandomState bw_rsSaved{};

  void SetUp(void) override;
  void TearDown(void) override;

  // A box of the category and the fixture's material about the centre.
  CBtsTarget *NewBox(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory);
  // The decal configuration the scheme gives for the term.
  CDecalConfig *DecalOf(const char *strTerm) const;
  // How many decals of the term were asked for so far.
  INDEX CountDecals(const char *strTerm) const;
  // One bullet of the owner's shooter, not checked from the owner.
  BOOL Fire(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMultiplier = 1.0f,
            BOOL bCheckFromOwner = FALSE);
  // The live entities of exactly that type in the world.
  template<class T> std::vector<T *> All(void) const;
};
