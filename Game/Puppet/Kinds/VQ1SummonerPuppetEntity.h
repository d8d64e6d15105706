#pragma once
// The first-episode summoner: a puppet that summons creatures and vanishes
// when it dies. Its sequences use only puppet members; the kind's own
// behaviour builds on this class.

#include "Game/Puppet/Entity/PuppetEntity.h"

class CVQ1SummonerPuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
