/*
 * Turns a saved game's information text into the row's stamp text and the lines of the info pane.
 * The text is split twice: sections are cut out at "#", then single values within a section at
 * ";". The level's values come first, and the game's totals follow when they differ from them.
 */
#include "Game/Menus/Screens/Saves/SavedGameInfoLines.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

CString SavedGameInfoValue(const CString &strSection, const char *strKey) {
  return strGetKeyValue(strSection, strKey, ";");
}

// "<translated caption>:" as the line's caption.
void AddSavedGameInfoLine(CWidgetInfo &wi, const char *strCaption, const CString &strValue) {
  wi.AddPair(CString::PrintF("%1:", strTranslate(strCaption)), strValue);
}

// Shared by the level's lines and the totals, so that both blocks carry the same captions.
#define SGIL_GAME_TIME "RORUMenu.GameTime=Game Time"
#define SGIL_SCORE "RORUMenu.Score=Score"
#define SGIL_KILLS "RORUMenu.Kills=Kills"

}  // namespace

BOOL menFillSavedGameInfoLines(const char *strInfo, CWidgetInfo &wi, CString &strStampText) {
  const char *strAll = strNonNull(strInfo);
  // Both sections are tested before anything is written, which is what leaves the caller's info
  // and stamp text untouched on FALSE.
  if (strFindKeyRecord(strAll, "GameStats", "#") < 0 || strFindKeyRecord(strAll, "LevelStats", "#") < 0) return FALSE;
  const CString strGame = strGetKeyValue(strAll, "GameStats", "#");
  const CString strLevel = strGetKeyValue(strAll, "LevelStats", "#");

  Time tmStamp;
  // A stamp that does not read shows as the moment 0, as the time it gives.
  (void)strParseTimestamp(SavedGameInfoValue(strLevel, "Level.Timestamp"), tmStamp);
  strStampText = menFormatStampDayOrTime(tmStamp);

  // Drops lines the info already holds, so a second fill does not append to the first.
  wi.wi_awitlTextLines.Clear();
  // The name is the level's own text, never a translation key.
  CWidgetInfoTextLine &witl = wi.wi_awitlTextLines.Push();
  witl.strTitle = SavedGameInfoValue(strLevel, "Level.Name");
  // A difficulty "Hard" with the multiplier "1.5" reads "Hard (x1.5)"; the caption is translated,
  // the value is shown as stored.
  AddSavedGameInfoLine(wi, "RORUMenu.Difficulty=Difficulty",
                       CString::PrintF("%1 (x%2)", SavedGameInfoValue(strLevel, "Level.Difficulty"),
                                       SavedGameInfoValue(strLevel, "Level.ScoreMultiplier")));
  AddSavedGameInfoLine(wi, SGIL_GAME_TIME, SavedGameInfoValue(strLevel, "Level.PlayTime"));
  AddSavedGameInfoLine(wi, SGIL_SCORE, SavedGameInfoValue(strLevel, "Level.Score"));
  AddSavedGameInfoLine(wi, SGIL_KILLS, SavedGameInfoValue(strLevel, "Level.EnemiesKilled"));
  if (menSavedGameTotalsEqualLevel(strGame, strLevel)) return TRUE;

  wi.wi_awitlTextLines.Push();
  // Added directly and not through AddSavedGameInfoLine, so this heading gets no colon.
  wi.AddPair(strTranslate("RORUMenu.Total=Total"), CString());
  AddSavedGameInfoLine(wi, SGIL_GAME_TIME, SavedGameInfoValue(strGame, "Game.PlayTime"));
  AddSavedGameInfoLine(wi, SGIL_SCORE, SavedGameInfoValue(strGame, "Game.TotalScore"));
  AddSavedGameInfoLine(wi, SGIL_KILLS, SavedGameInfoValue(strGame, "Game.EnemiesKilled"));
  return TRUE;
}
