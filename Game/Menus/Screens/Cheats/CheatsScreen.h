#pragma once
// The cheats dialog ("CMSCheats2"), a small see-through box over the game or
// the in-game menu: the one-shot cheats (kill all, give all, max health,
// skip level), the switches linked to their console variables and a jump
// to a chapter of the level, each row as far as the cheat level
// cht_bEnableCheats allows it. At the highest level a row's tooltip names
// the key the same cheat is bound to.
//
//   prjOpenMenu("CMSCheats2", TRUE, 0.5f, nullptr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;

// A row's description and the system command ("{syscmdGodMode}") whose key
// is the row's shortcut; empty for a row without one.
class CCheatItemCustomData : public CWidgetCustomData {
public:
  CString m_strTooltip;
  CString m_strCommand;

  CCheatItemCustomData() = default;
  CCheatItemCustomData(const char *strTooltip, const char *strCommand);
  CDataType *mdGetDataType(void) const override;
};

class CMSCheats2 : public CMenuScreen {
public:
  Handle<CListWidget> ms_hlwList;

  // See-through, as the dialogs are.
  CMSCheats2();
  CDataType *mdGetDataType(void) const override;
  BOOL HidesGameView(void) override { return FALSE; }
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  CListWidget *GetList(void) const { return ms_hlwList.Get(); }

  // One-shot requests, each usable once per opening (the button grays).
  void KillAll_OnClick(CWidget *pwid);
  void GiveAll_OnClick(CWidget *pwid);
  void MaxHealth_OnClick(CWidget *pwid);
  // The world information goes on to the next level; without one the code
  // guard trips.
  void SkipLevel_OnClick(CWidget *pwid);
  // The chapter row (a multichoice) changed: the world goes back to the
  // chosen chapter and, when it did, the dialog closes with MC_OK. Another
  // widget trips the code guard.
  void ApplyChapter(CWidget *pwidChanged);
  void CurrentChapter_OnChange(CWidget *pwid) { ApplyChapter(pwid); }
};

// The tooltip of a cheat row: the translated description, and at the
// highest cheat level, when the command is bound on the device, "%1 (%2)"
// with its key. Without a running game's system bindings, the description.
CString menGetCheatTooltip(const CCheatItemCustomData &cicd, INDEX iCheatLevel, INDEX iDevice);
