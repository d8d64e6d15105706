#pragma once
// What event kinds that act on an entity ask of the handler they run under:
// whether it is of a given handler class, and its entity as a given class.
// Both go by data type, so handlers and entities are told apart the same
// way whether they were made in code or read from a file.
//
//   if (!aeIsHandlerOf(paeh, mdTypeOf<CWeaponAnimEventHandler>())) { ...message...; return FALSE; }
//   CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(paeh);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Entities/Entity.h"

// TRUE when the handler is of the class or derives from it; FALSE for null.
inline BOOL aeIsHandlerOf(CAnimEventHandler *paeh, CDataType *pdtHandler) {
  return paeh != nullptr && mdIsDerivedFrom(paeh->mdGetDataType(), pdtHandler);
}

// The entity of a game handler when it resolves and is a T; null otherwise
// (no handler, not a game handler, the entity gone or of another class).
template<class T> T *aeGetHandlerEntity(CAnimEventHandler *paeh) {
  if (!aeIsHandlerOf(paeh, mdTypeOf<CJorrAnimEventHandler>())) return nullptr;
  CJorrAnimEventHandler *psaeh = dynamic_cast<CJorrAnimEventHandler *>(paeh);
  CEntity *pen = psaeh != nullptr ? psaeh->saeh_henEntity.Get() : nullptr;
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<T>())) return nullptr;
  return dynamic_cast<T *>(pen);
}
