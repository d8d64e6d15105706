#pragma once
// The world a saved game was made in. Its ".sav" file names it twice: in the
// comment of its gzip header (readable without unpacking the state, for the
// listing) and in an information header at the start of the signed data,
// which binds the name to the state. A save whose two names differ (the
// comment was edited) is refused. A save written before the signed name
// existed names its world in the comment only, which is then taken as
// before: as a hint for the listing and the preload list, while the world
// it loads comes from its signed state. Either name is taken only as a
// relative content path ending in ".wld".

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
// anything. Failures (a comment that differs from the signed name among
// them) leave the exception in the context.
CString savReadWorldFileOfSavedGame_t(CExceptionContext &ec, const char *strPath);

// As above; any failure sets bFailed and gives the path itself.
CString ProbeWorldFileOfSavedGame(const char *strPath, BOOL &bFailed);
// As above; any failure is logged as "%1\n" and gives the path itself.
CString GetWorldFileOfSavedGame(const char *strPath);
// The preload list of a world or of a saved game's world: the world's file
// name with ".preload" appended; the empty string when the saved game names
// no world.
CString GetPreloadListFileName(const char *strPath);
