#pragma once
// The in-game console's popup of choices: the completion candidates or the
// history entries the server offered for the input line, one selected. Its
// kind is empty while it is closed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Console/Completion/RConInputChoices.h"

#define CCP_KIND_AUTOCOMPLETE "ConsoleMenu.AutoComplete"
#define CCP_KIND_HISTORY      "ConsoleMenu.History"
#define CCP_VISIBLE_ROWS      10

class CConsoleChoicePopup {
public:
  IDENT ccp_idKind;               // CCP_KIND_...; empty when closed
  INDEX ccp_iSelected = 0;
  INDEX ccp_iFirstVisible = 0;
  INDEX ccp_ctVisibleRows = CCP_VISIBLE_ROWS;
  CRConInputChoices ccp_rcicChoices;

  BOOL IsOpen(void) const { return !ccp_idKind.IsEmpty(); }
  void Close(void);
  // The selected choice; null while closed or without choices.
  const CRConChoiceItem *GetSelected(void) const;
  // Tab (Shift+Tab back) wrapping; the arrows and the page keys clamped,
  // only without Ctrl or Shift. TRUE when the key moved the selection.
  BOOL OnKey(ULONG ulKey, ULONG ulModifiers);
  void MoveWrapped(INDEX iDelta);
  void MoveClamped(INDEX iDelta);
  // The first visible row follows the selection.
  void FollowSelection(void);
  // The rows at (x, y), the width given, rows fRowHeight apart: the names on
  // a dark box with a white frame, the selection highlighted, and a scroll
  // bar when there are more choices than rows.
  void Render(FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight) const;
};
