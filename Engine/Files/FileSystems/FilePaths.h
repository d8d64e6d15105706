#pragma once
// Engine paths and their mapping to operating-system paths.
//
// An engine path uses "/" between folders, a folder name ends in "/", and a
// relative path is relative to the application's root folder. A leading "$"
// marks an absolute operating-system path ("$/" is "/"); a path that begins
// with "/" is taken as one too. Prefixes such as
// "log:/", "temp:/", "bin:/" and "save:/" are aliases of folders, resolved
// only when a path is mapped to the system. ".module" names in "Bin/" stand
// for the program itself: every module is linked in.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Aliases behave as a stack per prefix: adding one hides an earlier one of
// the same prefix until it is removed again.
void filAddPathAlias(const char *strPrefix, const char *strFolder);
void filRemovePathAlias(const char *strPrefix);
CString filResolvePathAliases(const char *strPath);
// "log:/" for "Log/" and "temp:/" for "Temp/".
void filRegisterPathAliases(void);
// Forgets every alias (shutdown and tests).
void filClearPathAliases(void);

CString filGetSystemPath(const char *strEnginePath);
// The engine form of a system path; "$" in front when bAbsolute or when the
// path does not lie under the root folder.
CString filGetEnginePath(const char *strSystemPath, BOOL bAbsolute);

// Computes the application folders from the executable's place, sets the
// root folder when none is set, registers "bin:/" and logs the four paths.
void filSetupApplicationPaths(void);
// Which root an executable's folder (ending in "/") gives: the folder above
// "Bin" when the executable lies in "Bin" or up to two levels below it, else
// its own folder.
CString filFindRootCandidate(const CString &strExeFolder);
// The root folder as a system path ending in "/". Before one is set, the one
// the executable's place gives, so that "log:/" works from the first line.
CString filGetRootFolder(void);
// Sets the root folder (a system path; tests point it at a fixture); null or
// empty forgets it.
void filSetRootFolder(const char *strSystemFolder);
const CString &filGetBinaryName(void);
const CString &filGetBinarySoftPath(void);
const CString &filGetBinaryHardPath(void);
// The program's executable as an engine path.
CString filGetExecutablePath(void);
// Its system path.
CString filGetExecutableSystemPath(void);

// Maps "log:/" to another system folder (an empty one restores the default),
// so that processes sharing one executable keep their logs apart. Set it
// before the log files are opened.
void filSetLogFolder(const char *strSystemFolder);

// Creates the folder an engine path names (a trailing "/" or not) with all
// its parents; FALSE when it cannot be made or a file stands in its place.
BOOL filMakeDirectoryTree(const char *strEnginePath);
// Creates one folder (a system path).
BOOL filCreateDirectory(const char *strSystemPath);
// A system path that is a folder on disk or in a mounted archive.
BOOL filDirectoryExists(const char *strSystemPath);
// The same test for an engine path.
BOOL filIsFolder(const char *strEnginePath);
// The folder that holds a file (its folder part up to and including the
// last "/"), or the folder above a folder (ending in "/"), found on the
// system path: "$/" at the system's root, "" above a top-level folder of the
// root folder, and the path itself when no separator is left above it.
CString filGetParentPath(const char *strEnginePath);
// The file name: the part after the last "/", or the whole path.
CString filGetFileName(const char *strPath);
