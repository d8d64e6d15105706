#pragma once
// The switch into a menu simulation for the length of a scope: no
// application state and no network interface, the menu's simulation current
// and the current time its time. The end puts back the time, makes no
// simulation current, then puts back the network interface and the
// application state (whose activation makes its own simulation current).

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CNetworkInterface;
class CSimulation;
class IProjectInstance;

class CMenuContextSwitch {
public:
  explicit CMenuContextSwitch(CSimulation &sim);
  ~CMenuContextSwitch();
  CMenuContextSwitch(const CMenuContextSwitch &) = delete;
  CMenuContextSwitch &operator=(const CMenuContextSwitch &) = delete;

private:
  IProjectInstance *mcs_ppiBefore = nullptr;
  CNetworkInterface *mcs_pniBefore = nullptr;
  Time mcs_tmBefore{0};
};

