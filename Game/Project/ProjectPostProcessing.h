#pragma once
// The last step of the game data's start-up: the project resource of the
// game's main resource file gets its post-process handler and becomes the
// current project.

#include "Engine/Base/Types.h"

class CResourceFile;
class CProject;

// The resource file of the project module, when it is loaded; else null.
CResourceFile *prjGetMainResourceFile(void);
// The project that the file's resource of ID 1 is, or null (no file, no
// such resource, or a resource that is no project).
CProject *prjFindProjectResource(CResourceFile *prfMain);
// That project takes a new post-process handler and becomes current; without
// one nothing changes.
void prjAttachPostProcessHandler(CResourceFile *prfMain);
