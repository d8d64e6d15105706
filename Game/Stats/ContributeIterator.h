#pragma once
// The pass that collects a level's totals of enemies and secrets from the
// world's entities when the level starts.

#include "Engine/World/Passes/EntityIterator.h"

class CGameStats;

class CContributeToGameTotalStatsIterator : public CEntityIterator {
public:
  CGameStats *eit_pgsGameStats = nullptr;  // the statistics to fill

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};
