#pragma once
// The scrolling credits ("CMSCredits"): the credits file rolls up over the
// whole view, with the copyright notice between the engine's and the
// maker's logo at the bottom. The game's frame goes on under it while it
// scrolls; it closes when the text has rolled through, on OK or Back, and
// by the script function that stops the scrolling.

#include "Game/Menus/MenuFramework.h"

class CCreditsWidget;

// The text the credits roll, and the seconds each of its lines takes.
#define MEN_CREDITS_FILE "Content/BrovikVimo/Locales/enu/Credits.txt"
#define MEN_CREDITS_SECONDS_PER_LINE 0.5f

class CMSCredits : public CMenuScreen {
public:
  // Into the screen's widget tree; null until built.
  CCreditsWidget *ms_pcwCredits = nullptr;

  CDataType *mdGetDataType(void) const override;
  BOOL GetFrameResult(void) override { return FALSE; }
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // MC_OK and MC_BACK close the screen; the rest as any screen.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // Closes the screen once the credits have rolled through.
  void Step(void) override;
};

// The seconds a text rolls: one line more than it has line feeds.
FLOAT menCreditsDuration(const CString &strText);

// Opens the credits in a menu state after the waiting ones, the text's
// ("Invalid text!" without one) travelling with it as its parameter; the
// screen itself always rolls the credits file. For level scripts: it opens
// the credits and nothing else.
class CTextResource;
void prjStartCreditsMenuScreen(Ptr<CTextResource> ptrText);
