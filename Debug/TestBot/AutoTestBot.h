#pragma once
// What the player controller uses of the automatic test bot: an entity that
// plays in place of the player, made from default properties, holding the
// player's brain and a running flag.

#include "Engine/Base/Types.h"

class CPlayerBrainEntity;

class CAutoTestBotEntity {
public:
  BOOL atb_bRunning = FALSE;

  virtual ~CAutoTestBotEntity() = default;
  virtual void SetPlayerBrain(CPlayerBrainEntity *penBrain) = 0;
  // Starting a running bot logs "Attempted to run auto test bot while it was
  // already running!\n" and changes nothing.
  void Start(void);
  void Stop(void);
  BOOL IsRunning(void) const { return atb_bRunning; }

protected:
  virtual void OnStart(void) = 0;
  virtual void OnStop(void) = 0;
};

// The entity made from default bot properties, owned by the caller, through
// the installed factory; null while none is installed (the program installs
// none, tests install theirs).
typedef CAutoTestBotEntity *(*FCreateAutoTestBot)(void);
void dbgSetAutoTestBotFactory(FCreateAutoTestBot pfCreate);
CAutoTestBotEntity *dbgCreateAutoTestBot(void);

// The switch that makes the player controller run the bot (with cheats on).
extern BOOL dbg_bAutoTestBot;
// What the running bot is doing; 0 while no bot runs. With cheats on, a
// running bot takes health, armour and ammunition items whatever it has.
extern INDEX dbg_iAutoTestBotMode;
