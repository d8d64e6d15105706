#pragma once
// A list of ammunition amounts by kind, as levels give them (a chapter's
// custom ammunition, an ammunition pack). The list is an object of its own
// so that its owner can hold it by handle and leave it out.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Weapons/AmmoTypes.h"

class CAmmoItem {
public:
  AmmoIndex ai_aiAmmoIndex = AI_BULLETS;
  SLONG ai_slQuantity = 100;

  // The name of its ammunition type, as lists show it.
  CString GetDescription(void) const;
};

class CAmmoItemContainer : public CObject {
public:
  CStaticStackArray<CAmmoItem> aic_caiAmmoItems;

  CDataType *mdGetDataType(void) const override;
};
