#pragma once
// CShooterEntity: the auxiliary entity that fires a puppet's projectiles
// and bullets on its behalf; the puppet makes it at creation and keeps it.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Text/Ident.h"

class CShooterEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henOwner;  // the puppet it shoots for
  // The weapon that damage of its shots is put down to; kinds that fire
  // no weapon of their own clear it.
  IDENT en_idDamageInflictorWeapon;

  CDataType *mdGetDataType(void) const override;
  virtual void SetOwner(CEntity *penOwner) { en_henOwner = penOwner; }
  // Fires the blast of the owner puppet's shooting process from its shoot
  // origin at its aim point; the ratio (0 to 1) tells how far the attack's
  // rounds have come. Ray bullets hit at once, one ray per bullet.
  virtual void FireBlast(const IDENT &idAttack, const IDENT &idBlast, FLOAT fRatio);
};

// The most bullets one blast fires; a count from a file beyond it would
// stall the step.
constexpr INDEX SHOOTER_MAX_BULLETS_PER_BLAST = 256;
