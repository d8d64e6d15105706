#pragma once
// A parchment that hands its assistant message to the player who picks it,
// under the usual pick rules. It shows no picked-item line.

#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"

class CVQ1MessageItemProperties : public CBaseItemProperties {
public:
  Ptr<COrvantaMessageData> ep_pomdMessage;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1MessageItemEntity : public CBaseItemEntity {
public:
  Ptr<COrvantaMessageData> en_pomdMessage;

  CVQ1MessageItemEntity();
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The player gets the message, or an empty reference without one.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
};
