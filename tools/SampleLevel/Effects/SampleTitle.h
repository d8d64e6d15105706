#pragma once
// The sample level's title: "Sample level" over the player's view as the
// level starts, from a text-effect entity at the player's eye whose
// configuration is a file of its own (SampleTitle.tfx beside the level).
// The title slides in from the left, its letters turning pink one after
// another, and is gone well within two seconds, before the views the
// program tests compare.

#include "Engine/Base/Types.h"

class CResourceFile;
class CWorld;

#define SMP_TITLE_FILE "Content/BrovikVimo/Levels/Sample/SampleTitle.tfx"
#define SMP_TITLE_TEXT "Sample level"
// The letters' colour once they have turned.
#define SMP_TITLE_COLOR 0xFFFF50E0UL

// The title's configuration file (its font kept in it); the caller frees it.
CResourceFile *smpNewTitleFile(void);
// The entity that shows the title of the file, with the ID; gives the next
// free ID.
ULONG smpAddTitle(CWorld *pwo, CResourceFile *prfTitle, ULONG ulID);
