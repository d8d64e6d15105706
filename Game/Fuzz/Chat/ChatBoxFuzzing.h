#pragma once
// Outside input to the chat box, for the fuzz entry points and the test
// that runs their seeds: any text pasted into it (as the clipboard hands
// it over) and any sequence of keys against it. However the bytes go, the
// cursor stays inside the typed text, the log view between its newest
// line and its oldest page, and a paste leaves no line break typed.

#include "Game/Instance/Chat/ChatBox.h"
#include "Console/GameConsole.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Input/WindowSystem/Clipboard.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A window system whose Ctrl the bytes hold.
class CChatFuzzModifiers : public CWinSysImp_NULL {
public:
  ULONG cfm_ulModifiers = 0;
  ULONG GetModifierState(void) override { return cfm_ulModifiers; }
};

// The window system of the run in place of the program's, put back after.
struct SChatFuzzWindowSystem {
  CStdWndSystem cfws_sws;
  CChatFuzzModifiers *cfws_pcfm = new CChatFuzzModifiers;
  IWindowSystem *cfws_pwsBefore = wnd_pWindowSystem;
  SChatFuzzWindowSystem() {
    cfws_sws.sws_pwsi = cfws_pcfm;
    wnd_pWindowSystem = &cfws_sws;
  }
  ~SChatFuzzWindowSystem() { wnd_pWindowSystem = cfws_pwsBefore; }
};

inline void cbfCheckBox(const CChatBox &cb) {
  const CRConInputWrapper &rciw = cb.cc_igcConsole.igc_ilInput;
  FUZZ_CHECK(rciw.GetCursor() >= 0 && rciw.GetCursor() <= rciw.GetString().Length());
  const INDEX iOldest = std::max<INDEX>(cb.cc_clLines.cl_astrLines.Count() - cb.cc_ctHistoryLines, 0);
  FUZZ_CHECK(cb.cc_iScroll >= 0 && cb.cc_iScroll <= iOldest);
}

// The first byte is the cursor's place in a typed "chat", the rest the
// clipboard's bytes.
inline void cbfFuzzPaste(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes == 0) return;
  CChatBox cb;
  cb.Show();
  cb.cc_igcConsole.igc_ilInput.SetString("chat");
  cb.cc_igcConsole.igc_ilInput.SetCursor(pubData[0] % 5);
  const CString strText = wndNormalizeClipboardText((const char *)pubData + 1, (INDEX)(ctBytes - 1));
  cb.Paste(strText);
  cbfCheckBox(cb);
  FUZZ_CHECK(strchr(cb.cc_igcConsole.igc_ilInput.GetString(), '\n') == nullptr);
  // A paste alone never closes the box.
  FUZZ_CHECK(cb.IsOpen());
}

// Every four bytes are a key: its index, its flags (bit 0 Ctrl, bit 1 a
// log line arrives first, bit 2 a window of the key's height in lines is
// laid out first) and up to two bytes of typed text.
inline void cbfFuzzKeys(const uint8_t *pubData, size_t ctBytes) {
  SChatFuzzWindowSystem cfws;
  Ptr<CFont> pfnt = new (mdTypeOf<CFont>()) CFont;
  pfnt->fnt_pixScrCellHeight = 15;
  CFontInstance fi;
  fi.SetFont(pfnt.Get());
  CChatBox cb;
  cb.Show();
  cb.Layout(640, 480, &fi);
  for (size_t i = 0; i + 4 <= ctBytes; i += 4) {
    const uint8_t ubKey = pubData[i], ubFlags = pubData[i + 1];
    if (ubFlags & 2) cb.AddLine("line");
    if (ubFlags & 4) cb.Layout(640, 16 * (ubKey & 63), &fi);
    cfws.cfws_pcfm->cfm_ulModifiers = (ubFlags & 1) ? GCM_CTRL : 0;
    const char achTyped[3] = {(char)pubData[i + 2], (char)pubData[i + 3], 0};
    // The box gets keys only while open, as the running game gives them.
    if (!cb.IsOpen()) cb.Show();
    cb.OnInput(ubKey, achTyped);
    cbfCheckBox(cb);
  }
}
