#pragma once
// The loading screen: shown while the simulation loads a world; once the
// loader has finished it lets the simulation take the world over and
// closes.

#include "Game/Menus/MenuFramework.h"

class CMSLoading2 : public CMenuScreen {
public:
  void Step(void) override;
  BOOL GetFrameResult(void) override { return TRUE; }
};
