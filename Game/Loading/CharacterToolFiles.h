#pragma once
// The character tools of the content: the ".ctl" files of the tools folder,
// each named by its file's base name, and the browse entry of their type.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define CTL_TOOLS_FOLDER "Content/BrovikVimo/Databases/Tools/"

// The file of the tool with the identifier (its base name, ASCII case
// ignored); empty for an unknown one. The folder is listed at the first
// look-up after the list was cleared.
CString resGetCharacterToolFileName(const char *strIdentifier);
// Forgets the list, so that the next look-up lists the folder again.
void resClearCharacterToolFileList(void);

// Start and stop of the service "CCharacterTool": the browse entry of the
// file type while the browse information runs; the stop forgets the list.
void svcStartCharacterTool(void);
void svcStopCharacterTool(void);
