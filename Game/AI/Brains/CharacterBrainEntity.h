#pragma once
// The brains placed for characters: the ordinary AI character's brain, and
// the generic legged brain, which never runs a behaviour of its own: its
// puppet is driven only by what scripts and macros call.

#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/World/Properties/EntityParams.h"

class CCharacterBrainProperties : public CBrainProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CCharacterBrainEntity : public CBrainEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGenericLeggedBrainProperties : public CBrainProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGenericLeggedBrainParams : public CEntityParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGenericLeggedBrainEntity : public CBrainEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // No foe manager, no behaviour and no moving loop.
  BOOL HasCharacterBehavior(void) const override { return FALSE; }
};
