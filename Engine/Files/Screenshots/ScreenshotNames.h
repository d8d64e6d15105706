#pragma once
// Names of screenshot files: "Temp/ScreenShots/<base>_<nnnn><extension>",
// the base being the running world's file name (without folder and
// extension) or "SShot", and the number the first one whose file does not
// exist yet, so that a screenshot never replaces another.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define SHOT_FOLDER "Temp/ScreenShots/"
#define SHOT_DEFAULT_BASE "SShot"
#define SHOT_MAX_NUMBERS 10000

// The base name before the number: the running world's, else the file of the
// current world when that file has a name, else "SShot".
CString shotGetBaseName(void);
// A free file name with the extension (given with its dot, appended as it
// is). The empty string when the folder cannot be made ("Cannot create
// folder for screenshots.\n") or all 10,000 numbers of the base are taken
// (a warning; no screenshot may overwrite another).
CString GetScreenshotFileName(const char *strExtension);
