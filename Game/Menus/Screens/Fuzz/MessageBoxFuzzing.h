#pragma once
// A message box from any parameter list at any client size and menu scale,
// answered by any menu commands, for the fuzz entry point and the test that
// runs its seeds. The bytes: the client width and height (16 bits each,
// little-endian), the scale override and the lifetime (32-bit floats,
// whatever their bits), a flag byte (bit 0: a native callback), the number
// of parameters and of commands, then each parameter as a kind byte (0 an
// integer, 1 a float, 2 a text with its length byte, 3 nothing), a name
// byte (one of the box's names, else a name of its own) and the value, and
// last the commands, one byte each. Whatever the bytes, the box lays out
// with finite boxes, draws on the dummy device, answers at most once and
// only with a position of a button it has, and leaves nothing behind: the
// screen stack, the scale and the clock are as before.

#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Time/Time.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct SMessageBoxFuzzRun {
  BOOL mbf_bBuilt = FALSE;
  // The box's answers through the callback, and the last position.
  INDEX mbf_ctAnswers = 0;
  INDEX mbf_iPosition = -1;
  BOOL mbf_bClosed = FALSE;
};

inline SMessageBoxFuzzRun &mbfCurrentRun(void) {
  static SMessageBoxFuzzRun mbf;
  return mbf;
}

inline void mbfHearAnswer(INDEX iPosition, INDEX iContext) {
  (void)iContext;
  mbfCurrentRun().mbf_ctAnswers++;
  mbfCurrentRun().mbf_iPosition = iPosition;
}

// The clock of the run: each command a little later.
inline Time &mbfClock(void) {
  static Time tm = {(SQUAD)160000000 * TIM_ONESECOND};
  return tm;
}
inline Time mbfNow(void) { return mbfClock(); }

// Reads bytes from the front; zeros once they run out.
struct SMessageBoxFuzzBytes {
  const uint8_t *mfb_pub;
  size_t mfb_ct;
  uint8_t Byte(void) {
    if (mfb_ct == 0) return 0;
    mfb_ct--;
    return *mfb_pub++;
  }
  ULONG Bits(INDEX ctBytes) {
    ULONG ul = 0;
    for (INDEX i = 0; i < ctBytes; i++) ul |= (ULONG)Byte() << (8 * i);
    return ul;
  }
  FLOAT Float(void) {
    const ULONG ul = Bits(4);
    FLOAT f;
    memcpy(&f, &ul, sizeof(f));
    return f;
  }
};

inline const char *mbfParamName(uint8_t ubName) {
  static const char *const astrNames[] = {MEN_MSGBOX_PARAM_TITLE,   MEN_MSGBOX_PARAM_MESSAGE, MEN_MSGBOX_PARAM_TYPE,
                                          MEN_MSGBOX_PARAM_CALLBACK, MEN_MSGBOX_PARAM_CONTEXT, "MenuParam.Other"};
  return astrNames[ubName % (sizeof(astrNames) / sizeof(astrNames[0]))];
}

inline BOOL mbfBoxIsFinite(const Box2f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}

inline SMessageBoxFuzzRun mbfFuzzMessageBox(const uint8_t *pubData, size_t ctBytes) {
  SMessageBoxFuzzRun &mbf = mbfCurrentRun();
  mbf = SMessageBoxFuzzRun();
  SMessageBoxFuzzBytes fb{pubData, ctBytes};
  const SLONG slWidth = (SLONG)fb.Bits(2);
  const SLONG slHeight = (SLONG)fb.Bits(2);
  const FLOAT fScale = fb.Float();
  const FLOAT fLifetime = fb.Float();
  const uint8_t ubFlags = fb.Byte();
  const INDEX ctParams = fb.Byte() % 16;
  const INDEX ctCommands = fb.Byte();

  CMenuParamHolder mph;
  for (INDEX i = 0; i < ctParams; i++) {
    const uint8_t ubKind = fb.Byte();
    const char *strName = mbfParamName(fb.Byte());
    switch (ubKind % 4) {
      case 0: mph.SetNamedValue(strName, CVariant::FromIndex((INDEX)fb.Bits(4))); break;
      case 1: mph.SetNamedValue(strName, CVariant::FromFloat(fb.Float())); break;
      case 2: {
        std::string str;
        for (INDEX ct = fb.Byte(); ct > 0; ct--) str += (char)fb.Byte();
        // A text ends at its first zero byte, as one from a script does.
        mph.SetNamedValue(strName, CVariant::FromString(str.c_str()));
        break;
      }
      default: mph.SetNamedValue(strName, CVariant()); break;
    }
  }
  if (ubFlags & 1) mph.mph_pfNativeCallback = mbfHearAnswer;

  const INDEX bMenusOffWas = men_bDisableMenuSystem;
  const FLOAT fScaleWas = men_fScaleOverride;
  men_bDisableMenuSystem = 0;
  men_fScaleOverride = fScale;
  timSetRealTimeSource(mbfNow);
  CMenuScreenStack &mss = menGetScreenStack();
  CMenuScreen *pmsTopWas = mss.mss_pmsTop;
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menPushScreen(MEN_MESSAGE_BOX_CLASS, &mph));
  if (pmb != nullptr) {
    mbf.mbf_bBuilt = TRUE;
    pmb->SetLifetime(fLifetime);
    // Any size from nothing to a large desktop.
    pmb->ms_vClientSize = Vector2l(std::min<SLONG>(slWidth, 8192), std::min<SLONG>(slHeight, 8192));
    SFuzzDummyDevice fdd;
    for (INDEX i = 0; i <= ctCommands; i++) {
      if (!mss.Contains(pmb)) break;
      pmb->LayoutRoot();
      if (!mss.Contains(pmb)) break;
      FUZZ_CHECK(mbfBoxIsFinite(pmb->GetMessageLabel()->wid_boxRelative));
      FUZZ_CHECK(mbfBoxIsFinite(pmb->GetButtonBar()->wid_boxRelative));
      CDrawPort dp = fdd.fdd_dp;
      dp.dp_slFullRight = pmb->ms_vClientSize.x;
      dp.dp_slFullBottom = pmb->ms_vClientSize.y;
      pmb->Render(&dp);
      if (i == ctCommands) break;
      mbfClock().value += TIM_ONESECOND / 2;
      pmb->DispatchEvent(fb.Byte() % 32, 0);
    }
    mbf.mbf_bClosed = !mss.Contains(pmb);
    if (!mbf.mbf_bClosed) pmb->Close(0);
  }
  FUZZ_CHECK(mbf.mbf_ctAnswers <= 1);
  FUZZ_CHECK(mbf.mbf_ctAnswers == 0 || mbf.mbf_iPosition == 0 || mbf.mbf_iPosition == 3);
  FUZZ_CHECK(mss.mss_pmsTop == pmsTopWas);
  menDeleteClosedScreens();
  timSetRealTimeSource(nullptr);
  men_fScaleOverride = fScaleWas;
  men_bDisableMenuSystem = bMenusOffWas;
  return mbf;
}

// The seeds: each type answered by back and by OK, a countdown that runs
// out, a text with separators and broken UTF-8, and a list of wrong kinds.
inline std::string mbfSeed(uint16_t uwWidth, uint16_t uwHeight, FLOAT fScale, FLOAT fLifetime, uint8_t ubFlags,
                           const std::string &strParams, uint8_t ctParams, const std::string &strCommands) {
  std::string str;
  str += (char)(uwWidth & 0xFF), str += (char)(uwWidth >> 8);
  str += (char)(uwHeight & 0xFF), str += (char)(uwHeight >> 8);
  str.append((const char *)&fScale, sizeof(FLOAT));
  str.append((const char *)&fLifetime, sizeof(FLOAT));
  str += (char)ubFlags, str += (char)ctParams, str += (char)strCommands.size();
  return str + strParams + strCommands;
}
inline std::string mbfSeedIndex(uint8_t ubName, INDEX i) {
  std::string str = {(char)0, (char)ubName};
  str.append((const char *)&i, sizeof(INDEX));
  return str;
}
inline std::string mbfSeedText(uint8_t ubName, const std::string &strText) {
  return std::string{(char)2, (char)ubName, (char)strText.size()} + strText;
}
