#pragma once
// Key items: relics whose first pick takes them away for everybody and
// unlocks every locked door controller of the world waiting for that
// relic. Each relic has its name and model; the model shows at the key's
// size in every direction.

#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/Kinds/KeyItemType.h"

class CVQ1KeyItemProperties : public CBaseItemProperties {
public:
  KeyItemType ep_kitType = KIT_BOOKOFWISDOM;
  FLOAT ep_fSize = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // A size that is not finite takes the default.
  void mdPostRead(void) override;
};

class CVQ1KeyItemEntity : public CBaseItemEntity {
public:
  KeyItemType en_kitType = KIT_BOOKOFWISDOM;
  FLOAT en_fSize = 1.0f;  // replicated

  CDataType *mdGetDataType(void) const override;
  // A size from a saved game that is not finite takes the default.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
  // A read key's model shows at its size again.
  void RestoreParts(void) override;
  // The replicated size (finite, or 1) applies to the model.
  void ApplyReceivedState(INDEX iArgument) override;
  // The model shows at the size once it has one (a client's copy may not
  // have it yet).
  void ApplySize(void);
  // The relic's translated name; empty for a value without one.
  CString GetItemName(void) override;
};

// The relic's translation string and model; empty for a value without
// them (11, or outside 0..35).
const char *itmGetKeyItemName(INDEX iType);
const char *itmGetKeyItemModel(INDEX iType);
