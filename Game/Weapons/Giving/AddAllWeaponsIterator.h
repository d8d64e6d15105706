#pragma once
// CAddAllWeaponsIterator: run over a world, gives an inventory every weapon
// the level offers: each weapon pick-up, and the weapons every chapter adds.

#include "Engine/World/Passes/EntityIterator.h"

class CPlayerInventory;

class CAddAllWeaponsIterator : public CEntityIterator {
public:
  CPlayerInventory *it_ppiInventory = nullptr;  // filled; not owned

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};
