#pragma once
// The difficulty buttons of the difficulty screen and what a click on one
// sets; the difficulty of a listed session as the player reads it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CButtonWidget;
class CListWidget;
class CStringMap;
class CWidget;

// Appends the button of a difficulty (1 casual to 6 frantic; another value
// trips the code guard, null) to the list: "<Name>Difficulty", the name as
// its caption, left and middle, and its tip followed by the multiplier the
// score gets. A multiplier above 0 is shown in the caption as "(x<m>)";
// otherwise it is the one of the console variables' options with the
// button's difficulty.
CButtonWidget *menAddDifficultyButton(CListWidget *plw, INDEX iDifficulty, INDEX iMultiplier);
// A click on a difficulty button: the options are no longer customised and
// the difficulty is the button's (by its identifier, case counts); another
// identifier leaves the difficulty as it is.
void menApplyDifficultyButton(const CWidget *pwidButton);
// The session's "Difficulty" value translated as "PlayerProfile.Difficulty.
// <value>" where the translations have that key, else as it came.
CString menGetSessionDifficultyText(const CStringMap &smProperties);
