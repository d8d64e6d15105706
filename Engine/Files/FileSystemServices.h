#pragma once
// The path services the log and the reports use before the file system is up.
// Engine paths use "/"; "log:/" names the application's log folder and a
// leading "$" marks a path outside the application directory.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"

// The operating-system path of an engine path: "log:/" maps to "Log/" under
// the application directory, "$" paths and absolute paths stay as they are,
// other paths are relative to the application directory.
CString filGetSystemPath(const char *strEnginePath);
// Maps "log:/" to another system folder (an empty one restores the default),
// so that processes sharing one executable can keep their logs and reports
// apart. Set it before the log files are opened.
void filSetLogFolder(const char *strSystemFolder);
// Creates the folder of an engine path and any missing parents; TRUE when it
// exists or was made.
BOOL filMakeDirectoryTree(const char *strEnginePath);
// The program's executable as an engine path (the application directory is
// the executable's folder, so this is the executable's name).
CString filGetExecutablePath(void);
