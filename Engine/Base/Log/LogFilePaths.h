#pragma once
// Where the log and the reports put their files. Their names are engine paths
// such as "log:/Vimo.log"; the file layer registers at start-up how such a
// path becomes a system path, how the folders on its way are made and what
// the program's path is. Without that a name is taken as a system path, with
// "log:/" standing for the working folder, no folder is made, and the
// program's path is the executable's file name.

#include "Engine/Base/Text/String.h"

struct SLogFilePaths {
  CString (*lfp_pfGetSystemPath)(const char *strEnginePath);
  // Makes the folders of a path's directory part; FALSE when one cannot be.
  BOOL (*lfp_pfMakeDirectoryTree)(const char *strEnginePath);
  // The executable's engine path; its base name names the log and reports.
  CString (*lfp_pfGetExecutablePath)(void);
};

// Registers the file layer's paths (before main); every member must be set.
void logSetFilePaths(const SLogFilePaths &lfp);
CString logGetSystemPath(const char *strEnginePath);
BOOL logMakeDirectoryTree(const char *strEnginePath);
CString logGetExecutablePath(void);
