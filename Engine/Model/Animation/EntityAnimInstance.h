#pragma once
// What an entity without a model of its own animates with: its own anim
// queue, bound to the entity whose channels the animations drive.

#include "Engine/Model/Animation/AnimQueue.h"

class CBaseEntity;

class CEntityAnimInstance {
public:
  CEntityAnimQueue *eai_peaqQueue;  // owned, made with the instance
  CBaseEntity *eai_penEntity = nullptr;

  CEntityAnimInstance();
  CEntityAnimInstance(const CEntityAnimInstance &) = delete;
  CEntityAnimInstance &operator=(const CEntityAnimInstance &) = delete;
  ~CEntityAnimInstance();
  CDataType *mdGetDataType(void) const;
};
