#pragma once
// A choice box from any question and answers at any client size and menu
// scale, answered by any menu commands, for the fuzz entry point and the
// test that runs its seeds. The bytes: the client width and height (16 bits
// each, little-endian), the scale override (a 32-bit float, whatever its
// bits), the question (a length byte and its bytes), the number of answers,
// each answer's identifier and text (a length byte and the bytes each), the
// answers whose identifiers are the cancel and the focus identifiers (a
// byte each, 255 for an empty identifier), the number of commands and the
// commands, one byte each. Whatever the bytes, the box lays out with finite
// boxes, draws on the dummy device, answers at most once, only with one of
// its identifiers and only by closing, and leaves the stack, the scale and
// the record as they were.

#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Screens/Fuzz/MessageBoxFuzzing.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include <memory>
#include <string>
#include <vector>

struct SChoiceBoxFuzzRun {
  BOOL cbf_bBuilt = FALSE;
  BOOL cbf_bAnswered = FALSE;
  std::string cbf_strAnswer;
  BOOL cbf_bClosed = FALSE;
};

inline std::string cbfText(SMessageBoxFuzzBytes &fb) {
  std::string str;
  for (INDEX ct = fb.Byte(); ct > 0; ct--) str += (char)fb.Byte();
  // A text ends at its first zero byte, as one from a script does.
  return std::string(str.c_str());
}

inline SChoiceBoxFuzzRun cbfFuzzChoiceBox(const uint8_t *pubData, size_t ctBytes) {
  SChoiceBoxFuzzRun cbf;
  SMessageBoxFuzzBytes fb{pubData, ctBytes};
  const SLONG slWidth = (SLONG)fb.Bits(2);
  const SLONG slHeight = (SLONG)fb.Bits(2);
  const FLOAT fScale = fb.Float();
  const std::string strQuestion = cbfText(fb);
  const INDEX ctAnswers = fb.Byte() % 16;
  std::vector<std::string> astrIds;
  CGlobalStackArray<CChoiceBoxChoice> acbc;
  for (INDEX i = 0; i < ctAnswers; i++) {
    CChoiceBoxChoice *pcbc = acbc.Push(1);
    astrIds.push_back(cbfText(fb));
    const std::string strText = cbfText(fb);
    if (pcbc == nullptr) continue;
    pcbc->cbc_idIdent = IDENT(astrIds.back().c_str());
    pcbc->cbc_strText = strText.c_str();
  }
  auto IdOf = [&](uint8_t ub) { return ub == 255 || astrIds.empty() ? IDENT() : IDENT(astrIds[ub % astrIds.size()].c_str()); };
  const IDENT idCancel = IdOf(fb.Byte());
  const IDENT idFocus = IdOf(fb.Byte());
  const INDEX ctCommands = fb.Byte();

  const INDEX bMenusOffWas = men_bDisableMenuSystem;
  const FLOAT fScaleWas = men_fScaleOverride;
  men_bDisableMenuSystem = 0;
  men_fScaleOverride = fScale;
  CMenuScreenStack &mss = menGetScreenStack();
  CMenuScreen *pmsTopWas = mss.mss_pmsTop;
  // The caller only lends its size.
  CMenuScreen *pmsCaller = new CMenuScreen;
  pmsCaller->ms_vClientSize = Vector2l(std::min<SLONG>(slWidth, 8192), std::min<SLONG>(slHeight, 8192));
  std::unique_ptr<CChoiceBoxResult> pcbr(new CChoiceBoxResult);
  CMSChoiceBox *pcb = menShowChoiceBox(pmsCaller, strQuestion.c_str(), acbc, idCancel, idFocus);
  if (pcb != nullptr) {
    cbf.cbf_bBuilt = TRUE;
    pcb->AttachResult(pcbr.get());
    SFuzzDummyDevice fdd;
    for (INDEX i = 0; i <= ctCommands; i++) {
      if (!mss.Contains(pcb)) break;
      pcb->LayoutRoot();
      FUZZ_CHECK(mbfBoxIsFinite(pcb->GetMessageLabel()->wid_boxRelative));
      FUZZ_CHECK(mbfBoxIsFinite(pcb->GetList()->wid_boxRelative));
      CDrawPort dp = fdd.fdd_dp;
      dp.dp_slFullRight = pcb->ms_vClientSize.x;
      dp.dp_slFullBottom = pcb->ms_vClientSize.y;
      pcb->Render(&dp);
      if (i == ctCommands) break;
      pcb->DispatchEvent(fb.Byte() % 32, 0);
      // An answer and the close come together.
      FUZZ_CHECK(pcbr->cbr_bActive == mss.Contains(pcb));
    }
    cbf.cbf_bClosed = !mss.Contains(pcb);
    cbf.cbf_bAnswered = !pcbr->cbr_bActive;
    cbf.cbf_strAnswer = pcbr->cbr_idResult.GetName();
    if (!cbf.cbf_bClosed) pcb->Close(0);
  }
  if (cbf.cbf_bAnswered) {
    BOOL bKnown = FALSE;
    for (const std::string &strId : astrIds) bKnown |= IDENT(strId.c_str()) == pcbr->cbr_idResult;
    FUZZ_CHECK(bKnown);
  }
  FUZZ_CHECK(mss.mss_pmsTop == pmsTopWas);
  menDeleteClosedScreens();
  delete pmsCaller;
  men_fScaleOverride = fScaleWas;
  men_bDisableMenuSystem = bMenusOffWas;
  return cbf;
}

// The seeds: an answer taken with OK, the cancel answer taken with back, a
// box without a cancel answer that back leaves open, and texts with the old
// parameter text's separators and broken UTF-8.
inline std::string cbfSeedText(const std::string &str) { return std::string(1, (char)str.size()) + str; }
inline std::string cbfSeed(uint16_t uwWidth, uint16_t uwHeight, FLOAT fScale, const std::string &strQuestion,
                           const std::vector<std::pair<std::string, std::string>> &aAnswers, uint8_t ubCancel,
                           uint8_t ubFocus, const std::string &strCommands) {
  std::string str;
  str += (char)(uwWidth & 0xFF), str += (char)(uwWidth >> 8);
  str += (char)(uwHeight & 0xFF), str += (char)(uwHeight >> 8);
  str.append((const char *)&fScale, sizeof(FLOAT));
  str += cbfSeedText(strQuestion) + (char)aAnswers.size();
  for (const auto &answer : aAnswers) str += cbfSeedText(answer.first) + cbfSeedText(answer.second);
  str += (char)ubCancel, str += (char)ubFocus, str += (char)strCommands.size();
  return str + strCommands;
}
inline std::vector<std::pair<std::string, std::string>> cbfSeeds(void) {
  const std::vector<std::pair<std::string, std::string>> aColours = {
    {"Red", "RORUMenu.Red=Red"}, {"Green", "Green"}, {"Blue", "Blue"}};
  const std::string strOk(1, (char)MC_OK), strBack(1, (char)MC_BACK), strDown(1, (char)MC_DOWN);
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("down-then-ok", cbfSeed(1280, 720, 0.0f, "Which colour?", aColours, 255, 255, strDown + strOk));
  aSeeds.emplace_back("back-presses-cancel", cbfSeed(640, 480, 1.5f, "Which colour?", aColours, 2, 0, strBack));
  aSeeds.emplace_back("back-without-cancel", cbfSeed(800, 600, 0.0f, "Which colour?", aColours, 255, 1, strBack));
  aSeeds.emplace_back("separators-and-broken-utf8",
                      cbfSeed(320, 200, 0.0f, "q;ChoiceText0;=x\n\xc3\x84\xe2\x82",
                              {{"0", "a;ChoiceText0;=b"}, {"", "\xff;="}}, 1, 255, strBack + strOk));
  return aSeeds;
}
