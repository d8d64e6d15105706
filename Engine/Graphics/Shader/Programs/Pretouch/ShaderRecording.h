#pragma once
// Recording which programs a level uses, into "temp:/ShaderCache/<level>.txt"
// and "temp:/ShaderCache/AllLevels.txt", while pretouching is 2.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// After a world has loaded: clears every program's used flag.
void shaStartShaderRecording(const char *strLevel);
// When the world is replaced: merges the used programs into the level's list
// and the list of all levels.
void shaStopShaderRecording(const char *strLevel);
BOOL shaIsRecordingShaders(void);
// The list file of a level (its base name), or "" when the name cannot name
// a file of its own (folders, "..", odd characters).
CString shaGetLevelListFile(const char *strLevel);
