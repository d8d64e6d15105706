#pragma once
// Any bytes as what reaches the in-game console from outside: the first
// byte picks a server message (its type and payload the rest, as the
// console's message handler takes it) or a clipboard text to paste. The
// mirror's cursor stays inside its line, a popup's selection inside its
// choices, and a paste types no control character.

#include "Console/GameConsole.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline void confuzzGameConsoleInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize == 0) return;
  // No protocol under this name: the console's requests go nowhere.
  CGameConsole gc(nullptr, "confuzz-none", IDENT("GameConsoleFuzz"));
  const uint8_t ubMode = pubData[0];
  pubData++;
  ctSize--;
  if (ubMode & 1) {
    const std::string strText((const char *)pubData, ctSize);
    gc.Paste(strText.c_str());
    const CString strLine = gc.gc_igcConsole.igc_ilInput.GetString();
    for (INDEX i = 0; i < strLine.Length(); i++) FUZZ_CHECK((UBYTE)strLine.ConstData()[i] >= 32);
  } else {
    CRConMessage rcm;
    CExceptionContext ec;
    rcm.GetStream().CreateMemoryStream_t(ec, pubData, (SLONG)ctSize);
    FUZZ_CHECK(!ec.HasException());
    // Types 10, 12 and 17 as the low bits say, else the message's own.
    static const INDEX aiTypes[4] = {RMT_AUTOCOMPLETELIST, RMT_HISTORYLIST, RMT_INPUTCHANGED, -1};
    const INDEX iPicked = aiTypes[(ubMode >> 1) & 3];
    const INDEX iType = iPicked >= 0 ? iPicked : rcm.ReadIndex();
    gc.OnMessage(iType, rcm);
    // Keys over what came: the popup's and the line's edits stay in range.
    for (const ULONG ulKey : {GCK_TAB, GCK_UP, GCK_PAGEDOWN, GCK_BACKSPACE, GCK_END, GCK_LEFT}) gc.OnKey(ulKey, nullptr);
  }
  const CRConInputWrapper &rciw = gc.gc_igcConsole.igc_ilInput;
  FUZZ_CHECK(rciw.GetCursor() >= 0 && rciw.GetCursor() <= rciw.GetString().Length());
  const CConsoleChoicePopup &ccp = gc.gc_ccpPopup;
  if (ccp.IsOpen()) {
    FUZZ_CHECK(ccp.ccp_iSelected >= 0 && ccp.ccp_iSelected < ccp.ccp_rcicChoices.Count());
    FUZZ_CHECK(ccp.ccp_iFirstVisible >= 0 && ccp.ccp_iFirstVisible <= ccp.ccp_iSelected);
  }
}
