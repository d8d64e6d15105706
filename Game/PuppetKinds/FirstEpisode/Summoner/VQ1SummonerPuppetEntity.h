#pragma once
// The first-episode summoner: a puppet that summons creatures and vanishes
// when it dies. Its sequences use only puppet members; the kind's own
// behaviour builds on this class.

#include "Game/Puppet/Entity/PuppetEntity.h"

class CVQ1SummonerPuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;

  // ---- Vanishing and dying ----
  // The end of an attack: the idle pose, then the vanishing.
  virtual void EndAttack(void);
  // The vanishing of the cycle: the "Teleport" sound and the "Vanishing"
  // animation, hidden once it has played.
  virtual void StartVanish(void);
  virtual void Vanish(void);
  // The first steps of dying: the vanishing, then out of sight.
  virtual void DeathSequence0(void);
  virtual void DeathSequence1(void);
};
