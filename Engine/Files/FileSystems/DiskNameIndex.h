#pragma once
// Case-insensitive names on a case-sensitive disk. Content made on a system
// that ignores case names its files in any case; the disk file system finds
// them through an index of the real names of each folder it looks into. The
// index is kept up to date by the file layer's own writes, renames, deletes
// and new folders; other programs' changes show once a name is not found.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The system path of a file as it is on disk: the path itself when it exists,
// else each component matched without ASCII case against the real names of
// its folder. Components that match nothing stay as given.
CString dnxResolve(const char *strSystemPath);
// Forgets the index of one folder (a system path ending in "/" or not).
void dnxForgetFolder(const char *strSystemFolder);
void dnxForgetAll(void);
