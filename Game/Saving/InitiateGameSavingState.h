#pragma once
// The state that starts a saving of the running game once the states
// queued before it have run; it ends at once.

#include "Game/States/JorrState.h"
#include "Game/Saving/SavingIndicator.h"
#include "Engine/Base/Text/String.h"

class CInitiateGameSavingState : public CJorrState {
public:
  CString igss_strName;
  BOOL igss_bQuickSave = FALSE;
  SSavingOptions igss_soOptions;

  CInitiateGameSavingState() = default;
  CInitiateGameSavingState(const char *strName, BOOL bQuickSave, const SSavingOptions &so)
      : igss_strName(strName), igss_bQuickSave(bQuickSave), igss_soOptions(so) {}
  CDataType *mdGetDataType(void) const override;

  // A quick save is named "Quick Save - <name>" (translated) and of the
  // kind "QuickSave"; any other is the name itself, of the kind "Save".
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};
