#pragma once
// The load screen's reading of a saved game's information text and the
// time-stamp reader on any bytes, for the two fuzz entry points and the
// test that runs their seeds; each text ends at its first zero byte.
//
// The information text: the lines come exactly when both sections are
// named, and then five of them, or ten when the game is more than its
// level; the first line's caption is the level's name as the text holds
// it; a text without them leaves the lines and the stamp as they were.
//
// The time stamp: a refused text gives the time 0; an accepted one holds
// whole seconds, and the time written back as "YYYY/MM/DD hh:mm:ss" reads
// as the same time.

#include "Game/Menus/Screens/Saves/SavedGameInfoLines.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <string>

struct SSavedGameInfoRun {
  BOOL sgir_bFilled = FALSE;
  INDEX sgir_ctLines = 0;
  std::string sgir_strName;
};

inline SSavedGameInfoRun sgirFuzzSavedGameInfo(const uint8_t *pubData, size_t ctBytes) {
  SSavedGameInfoRun sgir;
  const std::string strText(ctBytes > 0 ? (const char *)pubData : "", ctBytes);
  const char *str = strText.c_str();
  CWidgetInfo wi;
  wi.AddPair("Before", "kept");
  CString strStamp = "kept";
  sgir.sgir_bFilled = menFillSavedGameInfoLines(str, wi, strStamp);
  sgir.sgir_ctLines = wi.wi_awitlTextLines.Count();
  const BOOL bSections = strFindKeyRecord(str, "GameStats", "#") >= 0 && strFindKeyRecord(str, "LevelStats", "#") >= 0;
  FUZZ_CHECK(sgir.sgir_bFilled == bSections);
  if (!sgir.sgir_bFilled) {
    FUZZ_CHECK(sgir.sgir_ctLines == 1 && strStamp == "kept");
    return sgir;
  }
  const CString strGame = strGetKeyValue(str, "GameStats", "#");
  const CString strLevel = strGetKeyValue(str, "LevelStats", "#");
  FUZZ_CHECK(sgir.sgir_ctLines == (menSavedGameTotalsEqualLevel(strGame, strLevel) ? 5 : 10));
  FUZZ_CHECK(!strStamp.IsEmpty() && strStamp != "kept");
  sgir.sgir_strName = wi.wi_awitlTextLines[0].strTitle.ConstData();
  FUZZ_CHECK(sgir.sgir_strName == strGetKeyValue(strLevel, "Level.Name", ";").ConstData());
  return sgir;
}

struct STimestampRun {
  BOOL tsr_bRead = FALSE;
  Time tsr_tm = {0};
};

inline STimestampRun tsrFuzzTimestamp(const uint8_t *pubData, size_t ctBytes) {
  STimestampRun tsr;
  const std::string strText(ctBytes > 0 ? (const char *)pubData : "", ctBytes);
  tsr.tsr_tm.value = -1;
  tsr.tsr_bRead = strParseTimestamp(strText.c_str(), tsr.tsr_tm);
  if (!tsr.tsr_bRead) {
    FUZZ_CHECK(tsr.tsr_tm.value == 0);
    return tsr;
  }
  FUZZ_CHECK((tsr.tsr_tm.value & (TIM_ONESECOND - 1)) == 0);
  Time tmAgain = {-1};
  FUZZ_CHECK(strParseTimestamp(timFormatDateTime(tsr.tsr_tm), tmAgain) && tmAgain == tsr.tsr_tm);
  return tsr;
}
