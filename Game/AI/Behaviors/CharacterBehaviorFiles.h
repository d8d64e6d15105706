#pragma once
// The ".cb" file type and the game's index of behaviour files, by which
// older properties that name a behaviour find its file.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define CB_BEHAVIORS_FOLDER "Content/BrovikVimo/Databases/Behaviors/"

struct SBehaviorFile {
  CString bf_strFileName;  // as listed
  IDENT bf_idName;         // the base name
};

// Empties the index and lists the ".cb" files of the behaviours folder (the
// override databases folder when one is set), in the listed order.
void FillBehaviorFileIndex(void);
// The file of the first entry of that name; empty when there is none.
CString FindBehaviorFile(const IDENT &idName);
const CStaticStackArray<SBehaviorFile> &aiGetBehaviorFileIndex(void);

// Start and stop of the service "CharacterBehavior": the browse entry of the
// file type, and the index, filled at the start and emptied at the stop.
void svcStartCharacterBehavior(void);
void svcStopCharacterBehavior(void);
