#pragma once
// Plain inventory records that scripts and content address: an item, an
// item with a quantity, and a list of items.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "ScriptLua/Interface/ScriptInterface.h"

class CBaseInventoryItem : public CScriptObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBaseInventoryItemQuantity : public CScriptObject {
public:
  CBaseInventoryItem *biiq_pbiiItem = nullptr;  // not owned
  INDEX biiq_slQuantity = 1;

  CDataType *mdGetDataType(void) const override;
};

class CInventoryItemContainer : public CObject {
public:
  CDynamicContainer<CBaseInventoryItem> iic_cbiiInventoryItems;

  CDataType *mdGetDataType(void) const override;
};
