#pragma once
// The projectile that carries a smaller lava elemental: its record names the
// new elemental's parameters, behaviour and foe, and the entity keeps them
// for the landing that makes the elemental. It stops only on solid scenery
// or on flat ground, and on flat ground the elemental rises where it lands.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Game/Projectiles/GenericProjectile.h"

class CPuppetParams;
class CCharacterBehavior;

class CVQ1LavaElementalProjectileProperties : public CGenericProjectileProperties {
public:
  Handle<CEntity> ep_henFoe;                         // the foe the new elemental attacks
  Ptr<CPuppetParams> ep_pppPuppetParams;             // the new elemental's parameters
  Ptr<CCharacterBehavior> ep_pcbCharacterBehavior;   // and its behaviour

  CDataType *mdGetDataType(void) const override;
  // The projectile's parameters, the elemental's parameters and behaviour
  // of the character by their file names under the project's databases;
  // what was held before is released. A missing file leaves its reference
  // empty.
  void SetUpForCharacter(const CString &strCharacter);
};

class CVQ1LavaElementalProjectileEntity : public CGenericProjectileEntity {
public:
  Handle<CEntity> en_henFoe;
  Ptr<CPuppetParams> en_pppPuppetParams;
  Ptr<CCharacterBehavior> en_pcbCharacterBehavior;

  ~CVQ1LavaElementalProjectileEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The generic projectile's set-up, then the elemental's three references.
  void OnCreate(CEntityProperties *pep) override;
  // A stop counts only on "solid" hulls; what would be ignored stops it
  // when it is a flat landing spot.
  INDEX GetPiercingVerdict(const SContactNotification &cn) override;
  // On a flat landing spot the new elemental, then the base explosion.
  void DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit, const Vector3f &vHitPoint,
                   const Vector3f &vNormal, const Vector3f &vImpactDirection,
                   const Vector3f &vFlightDirection) override;
  IDENT GetCollisionCategory(void) override;

  // Whether the surface at the point (normal pointing into it) faces up and
  // the ground under the four corners of the mechanism's box lies within a
  // tenth of the box height of the point's.
  BOOL IsFlatLandingSpot(const Vector3f &vPoint, const Vector3f &vNormal);
  // The elemental in its projectile state at the point, facing this
  // projectile's heading, set on the foe.
  void CreateLavaElemental(const Vector3f &vPoint);
};

// Where SetUpForCharacter finds a character's files.
CString vq1LavaProjectileParamsFile(const CString &strCharacter);
CString vq1LavaPuppetParamsFile(const CString &strCharacter);
CString vq1LavaBehaviorFile(const CString &strCharacter);
