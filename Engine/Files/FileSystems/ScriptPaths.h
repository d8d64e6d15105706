#pragma once
// The files scripts may name: the console's commands, configuration scripts
// and everything they call. Scripts write (and load settings) only inside
// the user's data folder and the application's "Temp/" folder, and run
// scripts only from "Content/" and the user's data folder; never the
// installation's own files. Names are engine paths ("Temp/a.ini",
// "save:/b.cfg", "$/home/me/.local/share/Vimo/c.lua"). A name with a ".."
// component is refused, and so is one whose file (or the folder it would be
// made in) lies elsewhere once symbolic links are followed.
//
//   if (!filCheckUserFilePath(strName)) return FALSE;   // logged

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Whether a script may write or load settings from the file; logs
// "Refusing a file name outside the user's data folder and Temp/ (%1).\n".
BOOL filCheckUserFilePath(const char *strPath);
// Whether a script may run the file; logs "Refusing to run a script outside
// Content/ and the user's data folder (%1).\n".
BOOL filCheckScriptSourcePath(const char *strPath);

// The real system path of a file that may not exist yet: its deepest existing
// folder with symbolic links followed, then the rest of the name.
CString filGetRealSystemPath(const char *strSystemPath);
// Whether a real system path is the folder or lies inside it.
BOOL filIsInsideFolder(const char *strRealPath, const char *strRealFolder);
