#pragma once
// The assistant-count gauge: a simple element whose value is the number of
// the player's assistant messages not yet read, its icon blinking slowly.
// It hides while the player holds no message at all, and while every
// message is read unless its record shows the element regardless.

#include "Game/Hud/Elements/SimpleHudElement.h"

class COrvantaSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class COrvantaSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};
