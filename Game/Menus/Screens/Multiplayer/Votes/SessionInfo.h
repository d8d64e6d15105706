#pragma once
// "Session Info": an empty list and Back. No screen opens it; a script or
// the console may.

#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;

class CMSSessionInfo : public CMenuScreen {
public:
  // Into the widget tree; null until built.
  CListWidget *si_plwList = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};
