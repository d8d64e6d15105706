#pragma once
// The whirlwind the flying boss throws: made from its properties by the
// thrower, which names itself the owner. It keeps where it is, how fast
// it moves, its size, how long it acts and which way it spins; moving,
// touching and spinning what it meets come with the twister's own model.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1TwisterProperties : public SBaseProperties {
public:
  BOOL ep_bCollision = TRUE;
  IDENT ep_idMechanism = IDENT("Default");
  Vector3f ep_vVelocity = Vector3f(0, 0, 0);
  FLOAT ep_fSize = 1.0f;
  FLOAT ep_fLifeTime = 1.0f;  // seconds
  INDEX ep_iSpinDirection = 1;  // 1 or more: normal, 0 or less: reversed
  Vector3f ep_vStretch = Vector3f(1, 1, 1);

  CDataType *mdGetDataType(void) const override;
};

class CVQ1TwisterEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henOwner;
  FLOAT en_fSize = 1.0f;
  Time en_tmStopTime{0};  // the end of its active life
  INDEX en_iSpinDirection = 1;
  // Held here until the twister has a body to carry them.
  QuatVect en_qvPlacement = QuatVect::Identity();
  Vector3f en_vVelocity = Vector3f(0, 0, 0);
  Vector3f en_vStretch = Vector3f(1, 1, 1);

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite, as a file may hold them, count as 0 (the
  // stretch as 1).
  void mdPostRead(void) override;
  // Placement, velocity, size, life and spin from the properties; values
  // that are not finite count as 0.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using CEntity::GetPlacement;
  void GetLinearVelocity(Vector3f &vVelocity) override { vVelocity = en_vVelocity; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
};
