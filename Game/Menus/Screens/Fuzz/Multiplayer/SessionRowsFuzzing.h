#pragma once
// A found session on any bytes, for the fuzz entry point and the test that
// runs its seeds: the first 20 bytes are the ping and the free public, full
// public, free private and full private slot counts (32 bits each, little
// endian, missing bytes 0); each further line "key=value" is one of the
// host's keys (split at the first "="). Whatever the bytes: the players
// and capacity lie within 0 .. 16 and read "%1/%2", the ping shown is at
// most 9999, the server cell is the host's "Server" as it stands, the
// customised cell is Yes or No, and the row holds its six cells.

#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

struct SSessionRowsRun {
  SSessionRowTexts srr_srt;
  BOOL srr_bListed = FALSE;
};

inline ULONG srReadSlotWord(const uint8_t *pubData, size_t ctBytes, size_t iWord) {
  ULONG ul = 0;
  for (size_t i = 0; i < 4; i++) {
    const size_t iByte = iWord * 4 + i;
    if (pubData != nullptr && iByte < ctBytes) ul |= (ULONG)pubData[iByte] << (8 * i);
  }
  return ul;
}

inline SSessionRowsRun srFuzzSessionRows(const uint8_t *pubData, size_t ctBytes) {
  SSessionRowsRun srr;
  CEnumeratedSession es;
  es.es_ulPing = srReadSlotWord(pubData, ctBytes, 0);
  es.es_ulFreePublicSlots = srReadSlotWord(pubData, ctBytes, 1);
  es.es_ulFullPublicSlots = srReadSlotWord(pubData, ctBytes, 2);
  es.es_ulFreePrivateSlots = srReadSlotWord(pubData, ctBytes, 3);
  es.es_ulFullPrivateSlots = srReadSlotWord(pubData, ctBytes, 4);
  // Texts end at a zero byte, as the host's would.
  const std::string strAll = pubData != nullptr && ctBytes > 20 ? std::string((const char *)pubData + 20, ctBytes - 20)
                                                                : std::string();
  size_t iFrom = 0;
  while (iFrom <= strAll.size()) {
    size_t iEnd = strAll.find('\n', iFrom);
    if (iEnd == std::string::npos) iEnd = strAll.size();
    const std::string strLine = strAll.substr(iFrom, iEnd - iFrom);
    const size_t iEquals = strLine.find('=');
    if (iEquals != std::string::npos) {
      es.es_smProperties.SetValue(strLine.substr(0, iEquals).c_str(), strLine.substr(iEquals + 1).c_str());
    }
    iFrom = iEnd + 1;
  }

  const SSessionRowTexts srt = menGetSessionRowTexts(es);
  srr.srr_srt = srt;
  srr.srr_bListed = menIsSessionPlayerCountListed(srt.srt_ctPlayers);
  FUZZ_CHECK(srt.srt_ctPlayers >= 0 && srt.srt_ctPlayers <= MEN_SESSION_PLAYERS_MAX);
  FUZZ_CHECK(srt.srt_ctCapacity >= 0 && srt.srt_ctCapacity <= MEN_SESSION_PLAYERS_MAX);
  const std::string strPlayers = std::to_string(srt.srt_ctPlayers) + "/" + std::to_string(srt.srt_ctCapacity);
  FUZZ_CHECK(strPlayers == srt.srt_astrCells[SRC_PLAYERS].ConstData());
  FUZZ_CHECK(srt.srt_iPing >= 0 && srt.srt_iPing <= MEN_SESSION_PING_SHOWN_MAX);
  FUZZ_CHECK(atoi(menGetSessionPingText(es.es_ulPing)) == srt.srt_iPing);
  FUZZ_CHECK(strcmp(srt.srt_astrCells[SRC_SERVER], es.es_smProperties.GetValueOf("Server")) == 0);
  const char *strCustomized = srt.srt_astrCells[SRC_CUSTOMIZED];
  FUZZ_CHECK(strcmp(strCustomized, strTranslate("RORUMenu.Yes=Yes")) == 0 ||
             strcmp(strCustomized, strTranslate("RORUMenu.No=No")) == 0);
  if (es.es_smProperties.GetValueOf("Level").IsEmpty()) {
    FUZZ_CHECK(strcmp(srt.srt_astrCells[SRC_LEVEL], strTranslate("RORUJorrGlobals.Unknown=Unknown")) == 0);
  }

  // The row itself: six cells, the texts as made.
  CHolderWidget *pwidParent = new CHolderWidget;
  CButtonWidget *pbw = menAddSessionRow(pwidParent, srt.srt_astrCells, srt.srt_iPing, nullptr);
  FUZZ_CHECK(pbw != nullptr && pbw->wid_cwidWidgets.Count() == SRC_COUNT + 1);
  for (INDEX i = 0; pbw != nullptr && i < SRC_COUNT; i++) {
    const CLabelWidget *plw = dynamic_cast<const CLabelWidget *>(pbw->wid_cwidWidgets[i]);
    // Shown as made: a host's text is never read as a translation key.
    FUZZ_CHECK(plw != nullptr && plw->wid_mtxtText.GetDisplayText() == srt.srt_astrCells[i]);
  }
  delete pwidParent;
  return srr;
}
