#pragma once
// The extra life: its pick gives every player of a game that is not a
// deathmatch one more life, without the add-life sound, and scores 1000.
// It shows no picked-item line.

#include "Game/Items/BaseItemEntity.h"

class CLifeItemProperties : public CBaseItemProperties {
public:
  CLifeItemProperties() { ep_bOnlyFirstPlayerPicks = TRUE; }
  CDataType *mdGetDataType(void) const override;
};

class CLifeItemEntity : public CBaseItemEntity {
public:
  CLifeItemEntity();
  CDataType *mdGetDataType(void) const override;
  SLONG GetScoreValue(void) override { return 1000; }
  BOOL SkipsPickRecord(void) override { return FALSE; }
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
};
