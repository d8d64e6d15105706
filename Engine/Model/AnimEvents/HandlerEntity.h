#pragma once
// The entity an event kind acts on: the entity of the game handler it runs
// under, told apart by data type like the handler itself (KindSupport.h),
// so that entities read from a file are judged the same as those made in
// code.
//
//   if (aeHandlerOfType<CWeaponAnimEventHandler>(paeh) == nullptr) { ...message...; return FALSE; }
//   CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(paeh);

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "Engine/World/Entities/Entity.h"

// The entity of a game handler when it resolves and is a T; null otherwise
// (no handler, not a game handler, the entity gone or of another class).
template<class T> T *aeGetHandlerEntity(CAnimEventHandler *paeh) {
  CJorrAnimEventHandler *psaeh = aeJorrHandler(paeh);
  CEntity *pen = psaeh != nullptr ? psaeh->saeh_henEntity.Get() : nullptr;
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<T>())) return nullptr;
  return dynamic_cast<T *>(pen);
}
