#pragma once
// The scrolling-text (credits) screen: the game's frame goes on under it
// while it scrolls; the script function that stops the scrolling closes it.

#include "Game/Menus/MenuFramework.h"

class CMSCredits : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL GetFrameResult(void) override { return FALSE; }
};
