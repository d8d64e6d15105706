#pragma once
// What the reflection and the game's databases use of the menu framework.

#include "Engine/Base/Text/String.h"

// Marks the type memory rows of the types named in the watched-types setting
// (a comma-separated list) as pinned. Called by the collector right after a
// rebuild of the row table. Nothing is watched until the setting exists.
void menMarkWatchedDataTypes(void);

// The standard content databases folder.
#define PRJ_DATABASES_FOLDER "Content/BrovikVimo/Databases/"
// The path with the standard databases folder at its start replaced by the
// override databases folder when one is set; otherwise the path unchanged.
CString prjRemapDatabasesPath(const char *strPath);
// The override databases folder (ending in "/"); empty, the default, sets none.
void prjSetOverrideDatabasesFolder(const char *strFolder);
CString prjGetOverrideDatabasesFolder(void);
