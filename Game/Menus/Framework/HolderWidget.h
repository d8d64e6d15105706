#pragma once
// A plain container of widgets: it draws nothing of its own. Every screen's
// root is one.

#include "Game/Menus/Framework/Widget.h"

class CHolderWidget : public CWidget {
public:
  CDataType *mdGetDataType(void) const override;
};
