#pragma once
// The help pages, pushed one over the other: the last of them closes the
// whole chain at once.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMSHelp : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMSHelp2 : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMSHelp3 : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMSHelp4 : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // With exactly CMSHelp3, CMSHelp2 and CMSHelp below it in that order,
  // closes this screen and those three, top first; any other stack trips the
  // code guard and closes nothing.
  void CloseHelpChain(void);
};
