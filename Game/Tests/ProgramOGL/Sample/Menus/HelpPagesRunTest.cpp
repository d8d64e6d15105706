// The help pages in the menu run, as a player reaches them: the program
// starts on the sample content at 1280 x 720 without a level; Enter at the
// start screen, Options in the main menu, How to Play in the options, and
// Continue bring the second page, whose captions name the player's keys for
// quick save and use. The picture of the page with the keyboard, and again
// once a game pad (a virtual one of SDL's) has been pressed: the two
// captions with key names are drawn anew with the pad's buttons, the caption
// without one stays as it was, and the page's pictures show. The buttons
// show as the font's icons: a further picture with the font's table sending
// their codes to the fallback box differs from the first exactly where the
// icon's art differs from the box's, texel by texel. Return on the last
// page closes all four pages. The program runs in this process under
// SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Screens/Help/HelpScreens.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/VirtualPads.h"
#include "Engine/Base/Text/GlyphArt.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr PIX HPR_WIDTH = 1280, HPR_HEIGHT = 720;
// Frames between two keys, and seconds a page is left to show all its
// lines before its picture.
constexpr INDEX HPR_KEY_FRAMES = 6;
constexpr FLOAT HPR_SETTLE_SECONDS = 2.0f;

enum EHelpRunStep {
  HPR_START, HPR_MAIN_MENU, HPR_OPTIONS, HPR_PAGE1, HPR_KEYBOARD, HPR_PAD, HPR_PAD_SHOT, HPR_BOX_SHOT, HPR_LAST_PAGE,
  HPR_CLOSED, HPR_DONE
};

struct SHelpRun {
  EHelpRunStep hr_eStep = HPR_START;
  Time hr_tmStep = Time{0};
  INDEX hr_ctStepFrames = 0, hr_ctKeys = 0;
  std::string hr_strFailed;
  // The captions as set, and the keys the profile binds, per device.
  std::vector<std::string> hr_astrKeyboard, hr_astrPad;
  std::string hr_strSaveKey, hr_strUseKey, hr_strSavePad, hr_strUsePad;
  // Where the captions, their first lines and the pictures lie.
  std::vector<prg::SPicRegion> hr_argCaptions, hr_argFirstLines, hr_argPictures;
  std::vector<FLOAT> hr_afTexels;  // a font texel on the screen, per caption
  std::vector<ULONG> hr_aulKeyboard, hr_aulPad, hr_aulBoxes, hr_aulBigIcons, hr_aulBigBoxes;
  std::vector<prg::SPicRegion> hr_argBigCaptions;
  INDEX hr_iBoxPhase = 0, hr_ctPhaseFrames = 0;
  std::vector<FLOAT> hr_afFontSizesWas;
  // The pad's icon in each caption (0 for none), and the font whose table
  // sent them to the box for a while, with the entries it had.
  std::vector<INDEX> hr_aiIcons;
  CFont *hr_pfntBoxed = nullptr;
  std::vector<std::pair<INDEX, INDEX>> hr_aiiTableWas;
  SVirtualPad hr_vp;
  BOOL hr_bPadAttached = FALSE;
  std::string hr_strOnTopAfterReturn;
};
SHelpRun hpr_hr;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - hpr_hr.hr_tmStep); }

void NextStep(EHelpRunStep eStep) {
  hpr_hr.hr_eStep = eStep;
  hpr_hr.hr_tmStep = timGetRealTime();
  hpr_hr.hr_ctStepFrames = 0;
  hpr_hr.hr_ctKeys = 0;
}

void Fail(const std::string &strWhy) {
  hpr_hr.hr_strFailed = strWhy;
  NextStep(HPR_DONE);
  sys_iQuitAfterFrames = 1;
}

// Down a few frames apart until the screen's focus is a link to the class;
// then Enter, and true.
BOOL OpenLink(CMenuScreen *pms, const char *strScreen) {
  if (pms == nullptr || SecondsInStep() < 1.0f || hpr_hr.hr_ctStepFrames % HPR_KEY_FRAMES != 0) return FALSE;
  const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pms->GetFocusedWidget());
  if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen)) {
    prg::PressKey(SDL_SCANCODE_RETURN);
    return TRUE;
  }
  if (++hpr_hr.hr_ctKeys > 30) {
    Fail(std::string("never focused the link to ") + strScreen);
    return FALSE;
  }
  prg::PressKey(SDL_SCANCODE_DOWN);
  return FALSE;
}

std::vector<std::string> Captions(CMSHelp2 *pms) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < pms->ms_hcCaptions.hc_ctCaptions; i++) {
    astr.push_back(pms->ms_hcCaptions.hc_aptwCaptions[i]->GetDisplayText().ConstData());
  }
  return astr;
}

std::string KeyOf(const char *strCommand, const char *strDevice) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (pib == nullptr || pib->ip_pibi == nullptr) return "";
  return menGetCommandKeyName(*pib->ip_pibi, inpFindDevice(strDevice), strCommand).ConstData();
}

prg::SPicRegion RegionOf(const CWidget *pwid) {
  const Box2l box = widGetPixelRect(pwid);
  return prg::SPicRegion{box.x0, box.y0, box.x1, box.y1};
}

void MeasurePage(CMSHelp2 *pms) {
  hpr_hr.hr_argCaptions.clear();
  hpr_hr.hr_argFirstLines.clear();
  hpr_hr.hr_afTexels.clear();
  hpr_hr.hr_argPictures.clear();
  for (INDEX i = 0; i < pms->ms_hcCaptions.hc_ctCaptions; i++) {
    const CTextWidget *ptw = pms->ms_hcCaptions.hc_aptwCaptions[i];
    hpr_hr.hr_argCaptions.push_back(RegionOf(ptw));
    // The line that names the key.
    prg::SPicRegion rgLine = RegionOf(ptw);
    rgLine.pr_y1 = rgLine.pr_y0 + (PIX)std::ceil(ptw->wid_fFontSize * widGetMenuScale(pms));
    hpr_hr.hr_argFirstLines.push_back(rgLine);
    const CFontInstance *pfi = menFindFontInstance(ptw->wid_mtxtText.mtxt_idFontTemplate);
    const CFont *pfnt = pfi != nullptr ? pfi->GetFont() : nullptr;
    const PIX pixCell = pfnt != nullptr && pfnt->fnt_pixScrCellHeight > 0 ? pfnt->fnt_pixScrCellHeight : 1;
    hpr_hr.hr_afTexels.push_back(ptw->wid_fFontSize * widGetMenuScale(pms) / (FLOAT)pixCell);
    const CWidget *pwidColumn = ptw->GetParent();
    for (INDEX j = 0; pwidColumn != nullptr && j < pwidColumn->wid_cwidWidgets.Count(); j++) {
      if (dynamic_cast<const CImageWidget *>(pwidColumn->wid_cwidWidgets[j]) != nullptr) {
        hpr_hr.hr_argPictures.push_back(RegionOf(pwidColumn->wid_cwidWidgets[j]));
      }
    }
  }
}

// The first private-use character of a text (0 for none).
INDEX HprFirstIconCode(const std::string &str) {
  for (size_t i = 0; i + 2 < str.size(); i++) {
    const UBYTE ub0 = (UBYTE)str[i], ub1 = (UBYTE)str[i + 1], ub2 = (UBYTE)str[i + 2];
    if ((ub0 & 0xF0) != 0xE0 || (ub1 & 0xC0) != 0x80 || (ub2 & 0xC0) != 0x80) continue;
    const INDEX iCode = ((ub0 & 0x0F) << 12) | ((ub1 & 0x3F) << 6) | (ub2 & 0x3F);
    if (iCode >= 0xE000 && iCode <= 0xF8FF) return iCode;
  }
  return 0;
}

// Sends the captions' icons to the font's fallback glyph (TRUE), or back.
void HprBoxTheIcons(CMSHelp2 *pms, BOOL bBoxed) {
  SHelpRun &hr = hpr_hr;
  if (!bBoxed) {
    for (const auto &ii : hr.hr_aiiTableWas) hr.hr_pfntBoxed->fnt_aiCharacterLUT[ii.first] = ii.second;
    hr.hr_aiiTableWas.clear();
    hr.hr_pfntBoxed = nullptr;
    return;
  }
  const CTextWidget *ptw = pms->ms_hcCaptions.hc_aptwCaptions[1];
  CFontInstance *pfi = menFindFontInstance(ptw->wid_mtxtText.mtxt_idFontTemplate);
  hr.hr_pfntBoxed = pfi != nullptr ? pfi->GetFont() : nullptr;
  if (hr.hr_pfntBoxed == nullptr) return;
  for (INDEX iCode : hr.hr_aiIcons) {
    if (iCode <= 0 || iCode >= hr.hr_pfntBoxed->fnt_aiCharacterLUT.Count()) continue;
    hr.hr_aiiTableWas.emplace_back(iCode, hr.hr_pfntBoxed->fnt_aiCharacterLUT[iCode]);
    hr.hr_pfntBoxed->fnt_aiCharacterLUT[iCode] = 0;
  }
}

// Sets the captions' font three times the size (TRUE), or back.
void HprEnlargeTheCaptions(CMSHelp2 *pms, BOOL bLarge) {
  SHelpRun &hr = hpr_hr;
  if (bLarge) hr.hr_afFontSizesWas.clear();
  for (INDEX i = 0; i < pms->ms_hcCaptions.hc_ctCaptions; i++) {
    CTextWidget *ptw = pms->ms_hcCaptions.hc_aptwCaptions[i];
    if (bLarge) hr.hr_afFontSizesWas.push_back(ptw->wid_fFontSize);
    if ((size_t)i >= hr.hr_afFontSizesWas.size()) continue;
    ptw->SetFontSize(bLarge ? 3.0f * hr.hr_afFontSizesWas[(size_t)i] : hr.hr_afFontSizesWas[(size_t)i]);
    ptw->wid_bTextChanged = TRUE;
  }
}

void OnFrame(void *) {
  SHelpRun &hr = hpr_hr;
  if (hr.hr_eStep == HPR_DONE) return;
  if (++hr.hr_ctStepFrames > 900) return Fail("a step waited too long: " + std::to_string(hr.hr_eStep));
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  switch (hr.hr_eStep) {
    case HPR_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(HPR_MAIN_MENU);
      return;
    case HPR_MAIN_MENU:
      if (strScreen != "CMainMenu" || !OpenLink(pms, MEN_OPTIONS_CLASS)) return;
      NextStep(HPR_OPTIONS);
      return;
    case HPR_OPTIONS:
      if (strScreen != "CMSOptions" || !OpenLink(pms, MEN_HELP_CLASS)) return;
      NextStep(HPR_PAGE1);
      return;
    case HPR_PAGE1:
      if (strScreen != "CMSHelp" || SecondsInStep() < 1.0f) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(HPR_KEYBOARD);
      return;
    case HPR_KEYBOARD: {
      auto *pmsPage = dynamic_cast<CMSHelp2 *>(pms);
      if (pmsPage == nullptr || SecondsInStep() < HPR_SETTLE_SECONDS) return;
      hr.hr_astrKeyboard = Captions(pmsPage);
      hr.hr_strSaveKey = KeyOf("plcmdQuickSave", INP_KEYBOARD_MOUSE);
      hr.hr_strUseKey = KeyOf("plcmdUse", INP_KEYBOARD_MOUSE);
      MeasurePage(pmsPage);
      svtTakeScreenShot(hr.hr_aulKeyboard);
      NextStep(HPR_PAD);
      return;
    }
    case HPR_PAD: {
      // The pad arrives, and its direction pad's Down is pressed and let go.
      if (hr.hr_ctStepFrames == 2) {
        hr.hr_bPadAttached = hr.hr_vp.Attach();
        if (!hr.hr_bPadAttached) return Fail("SDL made no virtual game pad");
      }
      if (hr.hr_ctStepFrames == 2 + HPR_KEY_FRAMES) hr.hr_vp.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
      if (hr.hr_ctStepFrames == 2 + 2 * HPR_KEY_FRAMES) hr.hr_vp.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
      if (!menIsInputMode(MEN_INPUT_MODE_GAMEPAD)) return;
      NextStep(HPR_PAD_SHOT);
      return;
    }
    case HPR_PAD_SHOT: {
      auto *pmsPage = dynamic_cast<CMSHelp2 *>(pms);
      if (pmsPage == nullptr) return Fail("the pad's press left the second page");
      // The captions follow within a frame; the picture waits for the lines.
      if (hr.hr_ctStepFrames == 1) hr.hr_astrPad = Captions(pmsPage);
      if (SecondsInStep() < HPR_SETTLE_SECONDS) return;
      hr.hr_strSavePad = KeyOf("plcmdQuickSave", INP_GAMEPAD_ROUTER);
      hr.hr_strUsePad = KeyOf("plcmdUse", INP_GAMEPAD_ROUTER);
      svtTakeScreenShot(hr.hr_aulPad);
      hr.hr_aiIcons.clear();
      for (const std::string &str : hr.hr_astrPad) hr.hr_aiIcons.push_back(HprFirstIconCode(str));
      NextStep(HPR_BOX_SHOT);
      return;
    }
    case HPR_BOX_SHOT: {
      // The same page with boxes for the icons; then, with the two captions
      // in a font three times the size (settled), the icons and the boxes.
      auto *pmsPage = dynamic_cast<CMSHelp2 *>(pms);
      if (pmsPage == nullptr) return Fail("the second page left before its boxes were shot");
      const FLOAT fSeconds = SecondsInStep();
      if (hr.hr_iBoxPhase == 0 && hr.hr_ctStepFrames >= 3) {
        HprBoxTheIcons(pmsPage, TRUE);
        hr.hr_iBoxPhase = 1;
      } else if (hr.hr_iBoxPhase == 1 && hr.hr_ctStepFrames >= 9) {
        svtTakeScreenShot(hr.hr_aulBoxes);
        hr.hr_iBoxPhase = 2;
      } else if (hr.hr_iBoxPhase == 2 && hr.hr_ctStepFrames >= 15) {
        HprBoxTheIcons(pmsPage, FALSE);
        HprEnlargeTheCaptions(pmsPage, TRUE);
        hr.hr_tmStep = timGetRealTime();
        hr.hr_iBoxPhase = 3;
      } else if (hr.hr_iBoxPhase == 3 && fSeconds >= HPR_SETTLE_SECONDS) {
        hr.hr_argBigCaptions.clear();
        for (INDEX i = 0; i < pmsPage->ms_hcCaptions.hc_ctCaptions; i++) {
          hr.hr_argBigCaptions.push_back(RegionOf(pmsPage->ms_hcCaptions.hc_aptwCaptions[i]));
        }
        svtTakeScreenShot(hr.hr_aulBigIcons);
        hr.hr_ctPhaseFrames = hr.hr_ctStepFrames;
        hr.hr_iBoxPhase = 4;
      } else if (hr.hr_iBoxPhase == 4 && hr.hr_ctStepFrames >= hr.hr_ctPhaseFrames + 3) {
        HprBoxTheIcons(pmsPage, TRUE);
        hr.hr_iBoxPhase = 5;
      } else if (hr.hr_iBoxPhase == 5 && hr.hr_ctStepFrames >= hr.hr_ctPhaseFrames + 9) {
        svtTakeScreenShot(hr.hr_aulBigBoxes);
        hr.hr_iBoxPhase = 6;
      } else if (hr.hr_iBoxPhase == 6 && hr.hr_ctStepFrames >= hr.hr_ctPhaseFrames + 15) {
        HprBoxTheIcons(pmsPage, FALSE);
        HprEnlargeTheCaptions(pmsPage, FALSE);
        prg::PressKey(SDL_SCANCODE_RETURN);
        NextStep(HPR_LAST_PAGE);
      }
      return;
    }
    case HPR_LAST_PAGE:
      // Continue on the third page, then Return on the last.
      if (SecondsInStep() < 0.5f || hr.hr_ctStepFrames % HPR_KEY_FRAMES != 0) return;
      if (strScreen == "CMSHelp3" || strScreen == "CMSHelp4") {
        prg::PressKey(SDL_SCANCODE_RETURN);
        if (strScreen == "CMSHelp4") NextStep(HPR_CLOSED);
        else hr.hr_tmStep = timGetRealTime();
      }
      return;
    case HPR_CLOSED:
      if (hr.hr_ctStepFrames < 30) return;
      hr.hr_strOnTopAfterReturn = strScreen;
      NextStep(HPR_DONE);
      sys_iQuitAfterFrames = 1;
      return;
    case HPR_DONE: return;
  }
}

// How much two pixels differ: the most in one channel.
INDEX HprPixelDifference(ULONG ulA, ULONG ulB) {
  INDEX iMost = 0;
  for (INDEX iShift : {0, 8, 16}) {
    iMost = std::max(iMost, std::abs((INDEX)((ulA >> iShift) & 0xFF) - (INDEX)((ulB >> iShift) & 0xFF)));
  }
  return iMost;
}
BOOL HprPixelsDiffer(ULONG ulA, ULONG ulB, INDEX iTolerance) { return HprPixelDifference(ulA, ulB) > iTolerance; }

// The share of texels whose centre pixels differ between the two pictures
// other than where the art and the box's disagree, at the best of the
// alignments a pixel either way of the differing pixels' corner (they
// span the disagreeing texels, give or take the filtering's blur). A pixel
// differs when by more than the tolerance; -1 when the spans do not fit.
FLOAT HprShareAgainstTheArt(const std::vector<ULONG> &aulIcon, const std::vector<ULONG> &aulBox, const Box2l &boxDiff,
                            INDEX iTolerance, FLOAT fTexel, const SGlyphArt &ga, const SGlyphArt &gaBox) {
  auto Disagree = [&](INDEX cx, INDEX cy) {
    return (ga.ga_astrRows[cy][cx] == '#') != (gaBox.ga_astrRows[cy][cx] == '#');
  };
  INDEX cx0 = STR_GLYPH_ART_WIDTH, cy0 = STR_GLYPH_ART_HEIGHT, cx1 = -1, cy1 = -1;
  for (INDEX cy = 0; cy < STR_GLYPH_ART_HEIGHT; cy++) {
    for (INDEX cx = 0; cx < STR_GLYPH_ART_WIDTH; cx++) {
      if (!Disagree(cx, cy)) continue;
      cx0 = std::min(cx0, cx), cy0 = std::min(cy0, cy), cx1 = std::max(cx1, cx), cy1 = std::max(cy1, cy);
    }
  }
  if (cx1 < cx0) return -1.0f;
  if (std::abs((FLOAT)(boxDiff.x1 - boxDiff.x0 + 1) - (FLOAT)(cx1 - cx0 + 1) * fTexel) > fTexel + 1.0f) return -1.0f;
  if (std::abs((FLOAT)(boxDiff.y1 - boxDiff.y0 + 1) - (FLOAT)(cy1 - cy0 + 1) * fTexel) > fTexel + 1.0f) return -1.0f;
  const INDEX ctTexels = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
  INDEX ctLeastWrong = ctTexels;
  for (PIX pixDY = -1; pixDY <= 1; pixDY++) {
    for (PIX pixDX = -1; pixDX <= 1; pixDX++) {
      INDEX ctWrong = 0;
      for (INDEX cy = cy0; cy <= cy1; cy++) {
        for (INDEX cx = cx0; cx <= cx1; cx++) {
          const PIX x = boxDiff.x0 + pixDX + (PIX)(((FLOAT)(cx - cx0) + 0.5f) * fTexel);
          const PIX y = boxDiff.y0 + pixDY + (PIX)(((FLOAT)(cy - cy0) + 0.5f) * fTexel);
          const BOOL bIn = x >= 0 && y >= 0 && x < HPR_WIDTH && y < HPR_HEIGHT;
          const size_t i = (size_t)(y * HPR_WIDTH + x);
          if (!bIn || HprPixelsDiffer(aulIcon[i], aulBox[i], iTolerance) != Disagree(cx, cy)) ctWrong++;
        }
      }
      ctLeastWrong = std::min(ctLeastWrong, ctWrong);
    }
  }
  return (FLOAT)ctLeastWrong / (FLOAT)ctTexels;
}

// Within the region, the two pictures differ in one glyph's cell, as the
// icon's art and the box's do: the differing pixels span the texels where
// the two arts disagree, and (texel by texel, for a font large enough that
// the filtering blurs no texel's centre) the centre pixels differ exactly
// there, and not as any other icon's would. A pixel differs when by more
// than half the most any pixel of the region does.
void ExpectIconWhereTheBoxWas(const std::vector<ULONG> &aulIcon, const std::vector<ULONG> &aulBox,
                              const prg::SPicRegion &rgLine, FLOAT fTexel, INDEX iCode, BOOL bTexelByTexel,
                              const std::string &strWhere) {
  INDEX iMost = 0;
  for (PIX y = std::max<PIX>(rgLine.pr_y0, 0); y < std::min<PIX>(rgLine.pr_y1, HPR_HEIGHT); y++) {
    for (PIX x = std::max<PIX>(rgLine.pr_x0, 0); x < std::min<PIX>(rgLine.pr_x1, HPR_WIDTH); x++) {
      const size_t i = (size_t)(y * HPR_WIDTH + x);
      iMost = std::max(iMost, HprPixelDifference(aulIcon[i], aulBox[i]));
    }
  }
  ASSERT_GT(iMost, 96) << "the icon draws as the box did: " << strWhere;
  const INDEX iTolerance = iMost / 2;
  Box2l boxDiff(HPR_WIDTH, HPR_HEIGHT, -1, -1);
  for (PIX y = std::max<PIX>(rgLine.pr_y0, 0); y < std::min<PIX>(rgLine.pr_y1, HPR_HEIGHT); y++) {
    for (PIX x = std::max<PIX>(rgLine.pr_x0, 0); x < std::min<PIX>(rgLine.pr_x1, HPR_WIDTH); x++) {
      if (!HprPixelsDiffer(aulIcon[(size_t)(y * HPR_WIDTH + x)], aulBox[(size_t)(y * HPR_WIDTH + x)], iTolerance)) {
        continue;
      }
      boxDiff.x0 = std::min(boxDiff.x0, x), boxDiff.y0 = std::min(boxDiff.y0, y);
      boxDiff.x1 = std::max(boxDiff.x1, x), boxDiff.y1 = std::max(boxDiff.y1, y);
    }
  }
  ASSERT_GE(fTexel, 1.5f) << strWhere;
  const SGlyphArt &gaBox = strGlyphArtOf(0);
  const FLOAT fOwn = HprShareAgainstTheArt(aulIcon, aulBox, boxDiff, iTolerance, fTexel, strGlyphArtOf(iCode), gaBox);
  ASSERT_GE(fOwn, 0.0f) << "the differing pixels do not span the icon: " << strWhere;
  if (!bTexelByTexel) return;
  EXPECT_EQ(fOwn, 0.0f) << strWhere;
  for (const SCodedGlyphArt &cga : str_acgaPadGlyphArt) {
    if (cga.cga_iCode == iCode) continue;
    const FLOAT fOther = HprShareAgainstTheArt(aulIcon, aulBox, boxDiff, iTolerance, fTexel, cga.cga_ga, gaBox);
    if (fOther < 0.0f) continue;  // its differing texels span another cell
    EXPECT_LT(fOwn, fOther) << "drawn more like " << cga.cga_iCode << ": " << strWhere;
  }
}

std::string Replaced(std::string str, const std::string &strFrom, const std::string &strTo) {
  const size_t i = str.find(strFrom);
  if (i != std::string::npos) str.replace(i, strFrom.size(), strTo);
  return str;
}

TEST(ProgramHelpPages, TheSecondPageNamesThePlayersKeysAndThePadsButtonsOnceAPadIsUsed) {
  char strFolder[] = "/tmp/VimoHelpPagesXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, HPR_WIDTH, HPR_HEIGHT);
  hpr_hr = SHelpRun();
  prg::RunProgram(
    strFolder, "HelpPages", "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 4000",
    OnFrame);
  if (hpr_hr.hr_bPadAttached) hpr_hr.hr_vp.Detach();
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/HelpPages.log");
  ASSERT_EQ(hpr_hr.hr_strFailed, "") << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  ASSERT_EQ(hpr_hr.hr_eStep, HPR_DONE) << strLog;

  // The player's own keys, then the pad's buttons, in the captions.
  const std::string strSave = "Save ({plcmdQuickSave}) regularly so you don't lose much progress when you die.";
  const std::string strUse = "Use ({plcmdUse}) switches and levers to unlock doors and passages.";
  ASSERT_EQ(hpr_hr.hr_astrKeyboard.size(), 3u);
  ASSERT_EQ(hpr_hr.hr_astrPad.size(), 3u);
  EXPECT_EQ(hpr_hr.hr_strSaveKey, "F6");
  EXPECT_FALSE(hpr_hr.hr_strSavePad.empty());
  EXPECT_FALSE(hpr_hr.hr_strUsePad.empty());
  EXPECT_EQ(hpr_hr.hr_astrKeyboard[1], Replaced(strSave, "{plcmdQuickSave}", hpr_hr.hr_strSaveKey));
  EXPECT_EQ(hpr_hr.hr_astrKeyboard[2], Replaced(strUse, "{plcmdUse}", hpr_hr.hr_strUseKey));
  EXPECT_EQ(hpr_hr.hr_astrPad[1], Replaced(strSave, "{plcmdQuickSave}", hpr_hr.hr_strSavePad));
  EXPECT_EQ(hpr_hr.hr_astrPad[2], Replaced(strUse, "{plcmdUse}", hpr_hr.hr_strUsePad));
  EXPECT_EQ(hpr_hr.hr_astrPad[0], hpr_hr.hr_astrKeyboard[0]);

  // What the pictures show: text in every caption; the two with key names
  // drawn anew for the pad, the other as before; the page's pictures.
  ASSERT_EQ(hpr_hr.hr_aulKeyboard.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no picture with the keyboard";
  ASSERT_EQ(hpr_hr.hr_aulPad.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no picture with the pad";
  ASSERT_EQ(hpr_hr.hr_argCaptions.size(), 3u);
  ASSERT_EQ(hpr_hr.hr_argPictures.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    const prg::SPicRegion &rg = hpr_hr.hr_argCaptions[i];
    ASSERT_GT(rg.pr_x1 - rg.pr_x0, 100) << i;
    ASSERT_GT(rg.pr_y1 - rg.pr_y0, 20) << i;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulKeyboard, rg, 24), 0.02f) << "caption " << i << " " << strFolder;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulPad, rg, 24), 0.02f) << "caption " << i << " " << strFolder;
    // The first lines hold the keys' names.
    const FLOAT fChanged = svtDifferentShare(hpr_hr.hr_aulKeyboard, hpr_hr.hr_aulPad, hpr_hr.hr_argFirstLines[i]);
    if (i == 0) EXPECT_LT(fChanged, 0.001f) << strFolder;
    else EXPECT_GT(fChanged, 0.01f) << "caption " << i << ": " << hpr_hr.hr_astrPad[i] << " " << strFolder;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulKeyboard, hpr_hr.hr_argPictures[i], 24), 0.01f) << "picture " << i;
  }
  // Where a caption names a pad button, its icon: the pictures with the
  // icon and with the box differ only in the caption's first line, and
  // there exactly where the icon's art and the box's differ, texel by texel.
  ASSERT_EQ(hpr_hr.hr_aulBoxes.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no picture with the boxes";
  ASSERT_EQ(hpr_hr.hr_aulBigIcons.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no large picture with the icons";
  ASSERT_EQ(hpr_hr.hr_aulBigBoxes.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no large picture with the boxes";
  ASSERT_EQ(hpr_hr.hr_aiIcons.size(), 3u);
  EXPECT_EQ(hpr_hr.hr_aiIcons[0], 0);
  for (size_t i = 1; i < 3; i++) {
    const INDEX iCode = hpr_hr.hr_aiIcons[i];
    ASSERT_NE(iCode, 0) << "caption " << i << " names no pad button: " << hpr_hr.hr_astrPad[i];
    ASSERT_NE(&strGlyphArtOf(iCode), &strGlyphArtOf(0)) << "the font has no icon for " << iCode;
    const std::string strWhere =
      std::string("caption ") + std::to_string(i) + " (" + std::to_string(iCode) + ") " + strFolder;
    // At the page's size the icon is about two pixels a texel: it differs
    // from the box over one cell; three times as large, texel by texel.
    ExpectIconWhereTheBoxWas(hpr_hr.hr_aulPad, hpr_hr.hr_aulBoxes, hpr_hr.hr_argFirstLines[i], hpr_hr.hr_afTexels[i],
                             iCode, FALSE, strWhere);
    ASSERT_EQ(hpr_hr.hr_argBigCaptions.size(), 3u);
    ExpectIconWhereTheBoxWas(hpr_hr.hr_aulBigIcons, hpr_hr.hr_aulBigBoxes, hpr_hr.hr_argBigCaptions[i],
                             3.0f * hpr_hr.hr_afTexels[i], iCode, TRUE, "large " + strWhere);
  }
  // Nothing outside those two lines changed.
  INDEX ctDiffering = 0, ctInLines = 0;
  for (PIX y = 0; y < HPR_HEIGHT; y++) {
    for (PIX x = 0; x < HPR_WIDTH; x++) {
      const size_t iPixel = (size_t)(y * HPR_WIDTH + x);
      if (!HprPixelsDiffer(hpr_hr.hr_aulPad[iPixel], hpr_hr.hr_aulBoxes[iPixel], 24)) continue;
      ctDiffering++;
      for (size_t i = 1; i < 3; i++) {
        const prg::SPicRegion &rg = hpr_hr.hr_argFirstLines[i];
        if (x >= rg.pr_x0 && x < rg.pr_x1 && y >= rg.pr_y0 && y < rg.pr_y1) {
          ctInLines++;
          break;
        }
      }
    }
  }
  EXPECT_GT(ctInLines, 0);
  EXPECT_EQ(ctDiffering, ctInLines) << strFolder;
  // Return on the last page: the options are on top again.
  EXPECT_EQ(hpr_hr.hr_strOnTopAfterReturn, "CMSOptions");
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
