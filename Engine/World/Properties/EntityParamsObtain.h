#pragma once
// Entity parameters (".ep") by file name, as the puppet kinds and their
// projectiles name them.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Properties/EntityParams.h"

// A counted reference to the parameters of the file; the file-name marker
// ("VEDO") in front of a stored name is skipped first. Null for a missing file or
// one that holds no entity parameters.
Ptr<CEntityParams> resObtainEntityParams(const char *strFile);
