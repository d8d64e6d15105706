// A key bound as a player binds it, in the program on the sample content at
// 640 x 480 under SDL's offscreen driver: past the start screen the key list
// opens over the main menu and is drawn with the commands and their keys;
// Enter on the "Use" row opens the overlay, which keeps waiting while Enter
// stays down (the window repeating it) and after it is let go; K then
// becomes Use's second key, after E, and the overlay closes.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Plays a scripted key binding and checks what was seen on the way. OnFrame is a state machine
// that does at most one step a frame: it waits for a screen or for some real time, acts, and moves
// on through NextStep. What it observes goes into kbt_kbr, which the test resets before the run
// and judges after it. UseKeys reads the bindings from the profile and UseRow finds the row in the
// widget tree, so both the stored data and the drawn list are checked.
constexpr PIX KBT_WIDTH = 640, KBT_HEIGHT = 480;

// The order matters: the test compares the step reached with KBS_ENTER to learn whether the row
// was found.
enum EKeyBindingStep { KBS_START, KBS_MAIN_MENU, KBS_KEYS, KBS_ENTER, KBS_HELD, KBS_LET_GO, KBS_BOUND };

// The flags start as FALSE and the key lists empty, so a run that stops early fails the checks for
// the steps it never reached.
struct SKeyBindingRun {
  EKeyBindingStep kbr_eStep = KBS_START;
  Time kbr_tmStep = Time{0};
  INDEX kbr_ctRepeats = 0;
  BOOL kbr_bOverlayOpened = FALSE;
  BOOL kbr_bWaitedWhileHeld = FALSE;
  BOOL kbr_bWaitedAfterLetGo = FALSE;
  BOOL kbr_bClosedOnK = FALSE;
  std::vector<std::string> kbr_astrUseBefore, kbr_astrUseAfter;
  Box2l kbr_boxRow = Box2l(0, 0, 0, 0);
  // The screen column that parts the row's command name from its keys.
  SLONG kbr_slKeysLeft = 0;
};
SKeyBindingRun kbt_kbr;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - kbt_kbr.kbr_tmStep); }

// Restarts the step's clock as well, so the waits count from the change of step and not from the
// start of the run.
void NextStep(EKeyBindingStep eStep) {
  kbt_kbr.kbr_eStep = eStep;
  kbt_kbr.kbr_tmStep = timGetRealTime();
}

// The "Keyboard+Mouse" keys of the player's command, in the order bound.
std::vector<std::string> UseKeys(void) {
  std::vector<std::string> astr;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  // Without a profile or bindings the list is empty, which differs from every list the test
  // expects.
  if (pib == nullptr) return astr;
  const CStaticStackArray<CInputCommandBinding> &aicb = pib->ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = 0; i < aicb.Count(); i++) {
    // Bindings of the same command on other devices are left out, so they cannot disturb the
    // comparison of the lists.
    if (aicb[i].icb_idCommand == IDENT("plcmdUse") && aicb[i].icb_strBindingDevice == INP_KEYBOARD_MOUSE) {
      astr.push_back(aicb[i].icb_strBindingControl.ConstData());
    }
  }
  return astr;
}

CInputBindingWidget *UseRow(CMenuScreen *pms) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (pms == nullptr || ppp == nullptr || ppp->po_poOptions.po_pibBindings == nullptr) return nullptr;
  const INDEX iCommand = ppp->po_poOptions.po_pibBindings->GetTable()->FindCommand(IDENT("plcmdUse"));
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = pms->ms_pwidRoot;
  // Walks the widget tree with a stack of its own instead of recursion. A row fits when it shows
  // the command's index and is not a system controller binding; null comes back when the tree
  // holds none.
  while (apwid.Count() > 0) {
    CWidget *pwid = apwid.Pop();
    auto *pibw = dynamic_cast<CInputBindingWidget *>(pwid);
    if (pibw != nullptr && !pibw->wid_bSystemControllerBinding && pibw->wid_iCommand == iCommand) return pibw;
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
  return nullptr;
}

// A key down the window repeats while the key is held.
void PushRepeat(SDL_Scancode sc) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = SDL_KEYDOWN;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = SDL_PRESSED;
  // The repeat mark is what tells this event from a fresh press.
  e.key.repeat = 1;
  e.key.keysym.scancode = sc;
  SDL_PushEvent(&e);
}

// With no active screen the cast yields null, so this reads as FALSE.
BOOL OverlayOnTop(void) { return dynamic_cast<CMSInputBindingMenu *>(menGetActiveScreen()) != nullptr; }

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  // Without a screen the name is empty and matches none of the names below, so the steps that use
  // pms after the name test never do so on null.
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  switch (kbt_kbr.kbr_eStep) {
    case KBS_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(KBS_MAIN_MENU);
      return;
    case KBS_MAIN_MENU:
      if (strScreen != "CMainMenu" || SecondsInStep() < 1.0f) return;
      menPushScreen("CMSConfigureKeys", nullptr);
      NextStep(KBS_KEYS);
      return;
    case KBS_KEYS: {
      if (strScreen != "CMSConfigureKeys" || SecondsInStep() < 1.0f) return;
      CInputBindingWidget *pibw = UseRow(pms);
      if (pibw == nullptr) {
        // Quits with the step still at KBS_KEYS, which makes the test's first check on the step
        // fail with its message.
        sys_iQuitAfterFrames = 1;
        return;
      }
      gfuTakeScreenShot();
      kbt_kbr.kbr_boxRow = widGetScreenBox(pibw);
      // The separator is a fraction of the row's width: a row from 100 to 500 with the separator
      // ending at 0.5 puts the keys from column 300 on.
      kbt_kbr.kbr_slKeysLeft =
        kbt_kbr.kbr_boxRow.x0 + (SLONG)((kbt_kbr.kbr_boxRow.x1 - kbt_kbr.kbr_boxRow.x0) * pibw->wid_fSeparatorEnd);
      // Read before Enter goes down, so that the later steps can tell whether Enter itself was
      // bound.
      kbt_kbr.kbr_astrUseBefore = UseKeys();
      pms->SetFocusedWidget(pibw, FALSE);
      // Only the key down is sent; the matching key up follows at the end of KBS_HELD, and until
      // then Enter counts as held.
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
      NextStep(KBS_ENTER);
      return;
    }
    case KBS_ENTER:
      if (SecondsInStep() < 0.3f) return;
      kbt_kbr.kbr_bOverlayOpened = OverlayOnTop();
      NextStep(KBS_HELD);
      return;
    case KBS_HELD:
      // The window repeats the held Enter a few times, a frame apart.
      if (kbt_kbr.kbr_ctRepeats < 6) {
        PushRepeat(SDL_SCANCODE_RETURN);
        kbt_kbr.kbr_ctRepeats++;
        return;
      }
      // The 0.3 s count from the start of the step, so the six repeats fall within them and are
      // not followed by a full wait of their own.
      if (SecondsInStep() < 0.3f) return;
      // Both parts are needed: the overlay could stay open after taking Enter as a key, or close
      // without binding anything.
      kbt_kbr.kbr_bWaitedWhileHeld = OverlayOnTop() && UseKeys() == kbt_kbr.kbr_astrUseBefore;
      prg::PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
      NextStep(KBS_LET_GO);
      return;
    case KBS_LET_GO:
      if (SecondsInStep() < 0.3f) return;
      kbt_kbr.kbr_bWaitedAfterLetGo = OverlayOnTop() && UseKeys() == kbt_kbr.kbr_astrUseBefore;
      prg::PressKey(SDL_SCANCODE_K);
      NextStep(KBS_BOUND);
      return;
    case KBS_BOUND:
      if (SecondsInStep() < 0.3f) return;
      // The key list itself must be on top again; the overlay giving way to some other screen
      // would not pass.
      kbt_kbr.kbr_bClosedOnK = !OverlayOnTop() && strScreen == "CMSConfigureKeys";
      kbt_kbr.kbr_astrUseAfter = UseKeys();
      sys_iQuitAfterFrames = 1;
      return;
  }
}

// The share of the region's pixels that are drawn.
FLOAT DrawnShareIn(const std::vector<ULONG> &aul, const Box2l &box) {
  std::vector<ULONG> aulRegion;
  // The box is cut to the picture, since a row may reach past its edge and the index would then
  // leave the array. A box from y 470 to 490 reads rows 470 to 479.
  for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, KBT_HEIGHT); y++) {
    for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, KBT_WIDTH); x++) {
      aulRegion.push_back(aul[(size_t)(y * KBT_WIDTH + x)]);
    }
  }
  return prg::DrawnShare(aulRegion);
}

TEST(ProgramKeyBinding, TheHeldEnterWaitsAndAFreshKeyBecomesTheCommandsSecondKey) {
  char strFolder[] = "/tmp/VimoKeyBindingXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  // Clears what an earlier run in this process may have left.
  kbt_kbr = SKeyBindingRun();
  prg::RunProgram(strFolder, "KeyBinding",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/KeyBinding.log");
  // Fatal, because without the row there is no box to measure below.
  ASSERT_GE(kbt_kbr.kbr_eStep, KBS_ENTER) << "the key list never showed the Use row\n" << strLog;
  EXPECT_EQ(kbt_kbr.kbr_astrUseBefore, (std::vector<std::string>{"E"}));
  EXPECT_TRUE(kbt_kbr.kbr_bOverlayOpened);
  EXPECT_TRUE(kbt_kbr.kbr_bWaitedWhileHeld);
  EXPECT_TRUE(kbt_kbr.kbr_bWaitedAfterLetGo);
  EXPECT_TRUE(kbt_kbr.kbr_bClosedOnK);
  // The order is part of the check: K must come after E and not replace it.
  EXPECT_EQ(kbt_kbr.kbr_astrUseAfter, (std::vector<std::string>{"E", "K"}));
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;

  // The list as drawn: the row's command and its key are printed.
  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, KBT_WIDTH, KBT_HEIGHT, aul));
  const Box2l &boxRow = kbt_kbr.kbr_boxRow;
  // The two halves are measured apart, so that a printed command name cannot make up for missing
  // keys.
  EXPECT_GT(DrawnShareIn(aul, Box2l(boxRow.x0, boxRow.y0, kbt_kbr.kbr_slKeysLeft, boxRow.y1)), 0.01f);
  EXPECT_GT(DrawnShareIn(aul, Box2l(kbt_kbr.kbr_slKeysLeft, boxRow.y0, std::min<SLONG>(boxRow.x1, KBT_WIDTH), boxRow.y1)),
            0.005f);
  // Reached only when no fatal check failed; after a fatal failure the run's folder stays for a
  // look at its log.
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
