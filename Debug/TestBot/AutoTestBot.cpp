#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Base/Log/Log.h"

BOOL dbg_bAutoTestBot = FALSE;
INDEX dbg_iAutoTestBotMode = 0;

void CAutoTestBotEntity::Start(void) {
  if (atb_bRunning) {
    conError("Attempted to run auto test bot while it was already running!\n");
    return;
  }
  atb_bRunning = TRUE;
  OnStart();
}

void CAutoTestBotEntity::Stop(void) {
  if (!atb_bRunning) return;
  atb_bRunning = FALSE;
  OnStop();
}

static FCreateAutoTestBot dbg_pfCreateBot = nullptr;

void dbgSetAutoTestBotFactory(FCreateAutoTestBot pfCreate) { dbg_pfCreateBot = pfCreate; }
CAutoTestBotEntity *dbgCreateAutoTestBot(void) { return dbg_pfCreateBot != nullptr ? dbg_pfCreateBot() : nullptr; }
