#pragma once
// The actions on how the puppet moves: forcing and unforcing a moving type,
// its moving abilities, crouching and stopping, and the teleport onto the
// nearest free hiding spot.

#include "Game/AI/Behaviors/BehaviorAction.h"

class CMoveCharacter;

class CBAForceMovingType : public CBehaviorAction {
public:
  CMoveCharacter *bafmt_pmcForcedMovingType = nullptr;  // owned
  FLOAT bafmt_fAutoOffTime = -1.0f;                     // seconds; -1: never

  CBAForceMovingType() = default;
  CBAForceMovingType(const CBAForceMovingType &other);
  CBAForceMovingType &operator=(const CBAForceMovingType &other);
  ~CBAForceMovingType() override;
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override;
};

class CBAUnforceMovingType : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

class CBAChangeMovingAbilities : public CBehaviorAction {
public:
  ULONG bacma_maToAdd = 0;     // MoveAbilities
  ULONG bacma_maToRemove = 0;  // MoveAbilities; wins over the added ones

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

class CBATeleportToHidingSpot : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  // 0 without a free spot; a puppet that is not legged, or an argument that
  // is not a brain, reports the code guard and gives 0.
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Teleport to hiding spot"; }
};

class CBACrouch : public SBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Crouch"; }
};

class CBAStopMoving : public SBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Stop moving"; }
};
