#pragma once
// CCharacterBehavior: the shared description of how a kind of character
// behaves, read from its behaviour resource. A puppet takes its alignment
// from it when it is created.

#include "Engine/Files/Resources/Resource.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"

class CCharacterBehavior : public CResource {
public:
  EBrainAligment cb_baAligment = BA_NEUTRAL;
  FLOAT cb_fActiveRange = 200.0f;  // metres

  CDataType *mdGetDataType(void) const override;
};
