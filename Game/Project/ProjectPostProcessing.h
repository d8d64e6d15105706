#pragma once
// The last step of the project service's start: the project resource of the
// project module's resource file gets its post-process handler (installed
// as the renderer's) and becomes the current project.

#include "Engine/Base/Types.h"

class CResourceFile;
class CProject;

// The resource file of the project module, when it is loaded; else null.
CResourceFile *prjGetMainResourceFile(void);
// The file's project resource of ID 1, or null (no file, no such resource,
// or a resource that is no project).
CProject *prjFindProjectResource(CResourceFile *prfMain);
// That project takes a new post-process handler and becomes current; without
// one nothing changes.
void prjAttachPostProcessHandler(CResourceFile *prfMain);
