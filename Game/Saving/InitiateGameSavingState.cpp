/*
 * Turns a queued request into a quick save or a normal save when the queue reaches it, passing on
 * the name and options it was built with.
 */
#include "Game/Saving/InitiateGameSavingState.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL CInitiateGameSavingState::Start(void) {
  if (igss_bQuickSave) {
    // The name "A" becomes "Quick Save - A" when the text is not translated.
    const CString strName =
      CString::PrintF("%1 - %2", strTranslate("RORUPlayerCommand.QuickSave=Quick Save"), igss_strName);
    prjQuickSave(strName, igss_soOptions);
  } else {
    prjSaveGameAs(igss_strName, igss_soOptions);
  }
  // The state is over at once; the saving goes on in its jobs.
  return FALSE;
}

CDataType *CInitiateGameSavingState::mdGetDataType(void) const { return mdTypeOf<CInitiateGameSavingState>(); }

static constexpr SDeclRecord _adrInitiateGameSavingState[] = {
  mdStruct<CInitiateGameSavingState>("CInitiateGameSavingState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Saving/InitiateGameSavingState", _adrInitiateGameSavingState);
