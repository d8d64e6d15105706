#pragma once
// The loading screen: shown while the simulation loads a world, it steps
// the world loading each frame; once the loader has finished it lets the
// simulation take the world over and closes.

#include "Game/Menus/MenuFramework.h"

class CMSLoading2 : public CMenuScreen {
public:
  // A screen closed before its load finished leaves the release to the
  // simulation step.
  ~CMSLoading2() override;
  CDataType *mdGetDataType(void) const override;
  // Takes note of the load it is made for.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void Step(void) override;
  INDEX ms_iLoadNumber = -1;  // the instance's load it was opened for
  FLOAT ms_fProgress = 0.0f;  // of the load, 0 to 1
  BOOL GetFrameResult(void) override { return TRUE; }
};
