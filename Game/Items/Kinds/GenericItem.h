#pragma once
// A pick-up whose model the level designer names and whose effect lies in
// its target event and its "Picked" script event. A model path that is not
// a content path, or names no file, shows the default box.

#include "Game/Items/BaseItemEntity.h"

class CGenericItemProperties : public CBaseItemProperties {
public:
  CString ep_strBodyPath = ITEM_DEFAULT_MODEL;

  CGenericItemProperties() { ep_bOnlyFirstPlayerPicks = TRUE; }
  CDataType *mdGetDataType(void) const override;
};

class CGenericItemEntity : public CBaseItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};
