#pragma once
// The assistant's messages of the sample content: the start message every
// game files first, and the sample level's own message, which the level's
// info file names on its "ORVANTA=" line, so the assistant opens on it in
// the sample level.

#include "Engine/Base/Types.h"

class CResourceFile;

#define SMP_LEVEL_MESSAGE_FILE "Content/BrovikVimo/Databases/Messages/Levels/Sample.rsc"

// A new file of the message (its default resource) with its text, named so.
CResourceFile *smpNewMessageFile(const char *strFile, INDEX iCategory, const char *strText);
// The files of the start message and of the level's message, each a new
// resource file to write under its name below the content root.
CResourceFile *smpNewStartMessageFile(void);
CResourceFile *smpNewLevelMessageFile(void);
