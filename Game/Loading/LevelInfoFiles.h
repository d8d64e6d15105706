#pragma once
// The game's level and player-model lists, filled from the small text files
// of the content: an episode info file ("*.nfo" directly in the levels
// folder, first line "EPISODE") names an episode, and the level info files
// ("*.nfo", first line "LEVEL") below the folder named like it are its
// levels; the files under "Multiplayer/" are the multiplayer levels. Player
// models are described by "*.nfo" files below the player models' folder.
// Lines are KEY="value"; a line whose value is empty matches nothing.
// A level's description is the text file named like its info file with
// ".dsc".
//
// The fillers run on the loader thread (the project service installs them).

#include "Engine/Files/GameData/LevelList.h"

class CStream;
class CExceptionContext;

#define LVL_LEVELS_FOLDER "Content/BrovikVimo/Levels/"
#define LVL_PLAYER_MODELS_FOLDER "Content/BrovikVimo/Models/Player/"

// The value of a trimmed line of the form KEY="value", or FALSE (also for an
// empty value or a missing closing quote).
BOOL lvlGetKeywordValue(const CString &strLine, const char *strKey, CString &strValue);

// Reads one level info file of an episode ("" for a multiplayer level) into
// a new record; its world is the file's name with ".nfo" made ".wld". FALSE,
// with the reason logged or left in the context, when there is no record.
BOOL lvlReadLevelInfo(CExceptionContext &ec, CStream &strm, const char *strEpisodeName, SLevelInfo &li);
// Reads one episode info file into a new record; FALSE as above.
BOOL lvlReadEpisodeInfo(CExceptionContext &ec, CStream &strm, SEpisodeInfo &ei);

// Reads one player model info file (no header line) into a new record; a
// read error is left in the context with the lines read so far kept.
void lvlReadPlayerModelInfo(CExceptionContext &ec, CStream &strm, SPlayerModelInfo &pmi);

// The fillers: every episode's levels in the order of the episode files'
// names, then the multiplayer levels; the player models sorted by name.
void lvlFillLevelList(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei);
void lvlFillPlayerModelList(CStaticStackArray<SPlayerModelInfo> &apmi);
