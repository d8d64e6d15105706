#pragma once
// What the load and save screens show of a saved game from its information
// text (the "GameStats" and "LevelStats" sections, read only by key): the
// time stamp of its row and the lines of the info pane.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CWidgetInfo;

// When both sections are there: sets the stamp text (the time of day for a
// game saved today, else the date; a stamp that does not read counts as
// time 0), replaces the info's lines by the level's name, difficulty, game
// time, score and kills, and, unless every game total equals its level
// value, an empty line, "Total" and the game's time, score and kills; TRUE.
// Otherwise FALSE, the lines and the stamp text left as they were.
BOOL menFillSavedGameInfoLines(const char *strInfo, CWidgetInfo &wi, CString &strStampText);
