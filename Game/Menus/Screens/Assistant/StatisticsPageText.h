#pragma once
// The text of the assistant browser's statistics page: the level's and the
// game's statistics as the game's statistics writers give them, read back
// by key and laid out line by line, with the player's high scores from the
// profile. The page asks the browser that shows it only the little it needs
// (IStatisticsPageBrowser), so it is built and tested without one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <utility>
#include <vector>

class CPlayerProfile;

// What the page asks of the browser that shows it.
class IStatisticsPageBrowser {
public:
  virtual ~IStatisticsPageBrowser() = default;
  // The browser was opened at the end of the game: the game section is the
  // final one.
  virtual BOOL IsEndOfGame(void) = 0;
  // Appends the (theme, index) places in the browser's holder of the running
  // level's messages, the level's first listed message last (the browser's
  // level message source).
  virtual void CollectLevelMessages(std::vector<std::pair<INDEX, INDEX>> &aThemeAndIndex) = 0;
  // The holder entry whose picture the statistics page shows; (-1, -1) for
  // none.
  virtual void SetStatisticsPicture(INDEX iTheme, INDEX iMessage) = 0;
};

// The page for the browser: the running level and the game so far
// (bForLevel), or the last finished level and the game up to it. Empty
// without a running project instance (the code guard), without statistics
// (no game information and no carried statistics), or without a finished
// level when one is asked for. The profile gives the high scores (0
// without one). Reading changes no statistics value.
CString menBuildStatisticsPageText(IStatisticsPageBrowser *pspb, CPlayerProfile *ppp, BOOL bForLevel);

// What the layout shows beside the two section texts.
struct SStatisticsPageFacts {
  // The page tells of the running level (else of the last finished one,
  // which alone shows the "Never loaded!" lines).
  BOOL spf_bForLevel = FALSE;
  // Opened at the end of the game: "Game Statistics" without "(so far)".
  BOOL spf_bEndOfGame = FALSE;
  // The profile's best of the level and its best game.
  SQUAD spf_sqLevelHighScore = 0;
  SQUAD spf_sqGameHighScore = 0;
};

// The page laid out from a game section and a level section text ("Game."
// and "Level." keys with ";" separators, as FormatSavedGameGameStats and
// FormatSavedGameLevelStats write them). Any bytes are accepted: a missing
// key shows an empty value.
CString menLayOutStatisticsPage(const char *strGameStats, const char *strLevelStats, const SStatisticsPageFacts &spf);
