#include "Macro/Runtime/MacroInterpreter.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

void macThrowEvent(CObject *pobSender, const IDENT &idEvent) {
  if (netIsClient()) return;
  // Scripts hear the event only where a script interface runs.
  if (conGetCurrentConsole() != nullptr) {
    const ULONG ulHandle = hndHandleFromObject(pobSender);
    scrSendEntityEvent(&ulHandle, idEvent);
  }
  macDeliverEvent(pobSender, idEvent);
}
