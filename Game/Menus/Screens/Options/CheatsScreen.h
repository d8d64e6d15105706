#pragma once
// The cheats dialog (opened by name as "CMSCheats2") as far as its chapter
// row goes.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMSCheats2 : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The chapter row (a multichoice) changed: the world goes back to the
  // chosen chapter and, when it did, the dialog closes with MC_OK. Another
  // widget trips the code guard.
  void ApplyChapter(CWidget *pwidChanged);
  void CurrentChapter_OnChange(CWidget *pwid) { ApplyChapter(pwid); }
};
