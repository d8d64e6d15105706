/*
 * Keeps the remembered save as a handle's number in an atomic, so one thread can clear it while
 * another reads it.
 */
#include "Game/Project/ProjectInstance.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Base/Memory/Handle.h"

void CProjectInstance::SetRememberedSavedGame(CSavedGame *psg) {
  pi_ulRememberedSave = Handle<CSavedGame>(psg).GetValue();
}

CSavedGame *CProjectInstance::GetRememberedSavedGame(void) const {
  return Handle<CSavedGame>::FromValue(pi_ulRememberedSave).Get();
}
