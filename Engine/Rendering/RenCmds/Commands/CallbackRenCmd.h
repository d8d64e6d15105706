#pragma once
// Commands that call back into their creator, and the callback objects that
// ride along a view's execution (the particle flushing).

#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

// Base of the callback objects users of callback commands derive from.
class IRenCmdCallback {
public:
  virtual ~IRenCmdCallback() = default;
  // Told about each command of a view's main list just before it executes.
  virtual void BeforeCommand(CRenCmd *prcNext) { (void)prcNext; }
  // Told when the view's list has run out.
  virtual void AfterCommands(void) {}
};

// The flushing callback a view tells about each of its commands; null while
// no flushing is in progress.
IRenCmdCallback *renGetFlushingCallback(void);
void renSetFlushingCallback(IRenCmdCallback *prcc);

typedef void (*RenCmdCallbackFunction)(void *pvUser);

// Calls a function with a user pointer when executed. With the wrap flag the
// haze and the fog volumes are off during the call and back on after it
// (each only when it was on).
class CCallbackRenCmd : public CRenCmd {
public:
  RenCmdCallbackFunction crc_pFunction = nullptr;
  void *crc_pvUser = nullptr;
  BOOL crc_bWrap = TRUE;

  CCallbackRenCmd() = default;
  CCallbackRenCmd(RenCmdCallbackFunction pFunction, void *pvUser) : crc_pFunction(pFunction), crc_pvUser(pvUser) {}
  void Execute(void) override;
};

// Makes, activates and submits a callback command into the current view.
CCallbackRenCmd *renAddCallbackRenCmd(ULONG ulSortKey, FLOAT fDistance, RenCmdCallbackFunction pFunction,
                                      void *pvUser);
