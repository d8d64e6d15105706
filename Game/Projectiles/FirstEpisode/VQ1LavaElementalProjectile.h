#pragma once
// The projectile that carries a smaller lava elemental: its record names the
// new elemental's parameters, behaviour and foe, and the entity keeps them
// for the landing that makes the elemental.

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

  CDataType *mdGetDataType(void) const override;
  // The generic projectile's set-up, then the elemental's three references.
  void OnCreate(CEntityProperties *pep) override;
};

// Where SetUpForCharacter finds a character's files.
CString vq1LavaProjectileParamsFile(const CString &strCharacter);
CString vq1LavaPuppetParamsFile(const CString &strCharacter);
CString vq1LavaBehaviorFile(const CString &strCharacter);
