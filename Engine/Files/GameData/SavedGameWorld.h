#pragma once
// The world a saved game was made in, as its ".sav" file names it in the
// comment of its gzip header (readable without unpacking the state).
//
// That comment lies outside the signed layer, so its value is taken only
// as a relative content path ending in ".wld"; anything else is refused. The
// name is a hint for the preload list and the load menu: the world a saved
// game loads comes from its signed state.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;

#define SAV_WORLD_FILE_KEY "SaveGameInfo.WorldFileName"
#define SAV_WORLD_FILE_SEPARATOR "%"

// The gzip comment of a ".sav" made in the world.
CString savMakeWorldFileComment(const char *strWorldFile);
// Whether a name is one a saved game may name as its world.
BOOL savIsAcceptableWorldFile(const char *strWorldFile);
// The world file a saved game names (the empty string when it names none);
// a path with the extension ".wld" is returned unchanged without opening
// anything. Failures leave the exception in the context.
CString savReadWorldFileOfSavedGame_t(CExceptionContext &ec, const char *strPath);

// As above; any failure sets bFailed and gives the path itself.
CString ProbeWorldFileOfSavedGame(const char *strPath, BOOL &bFailed);
// As above; any failure is logged as "%1\n" and gives the path itself.
CString GetWorldFileOfSavedGame(const char *strPath);
// The preload list of a world or of a saved game's world: the world's file
// name with ".preload" appended; the empty string when the saved game names
// no world.
CString GetPreloadListFileName(const char *strPath);
