#pragma once
// Global switches the puppet step reads (console variables, off by
// default): hide every puppet's model, let puppets flock, and report a
// puppet whose placement is no longer finite.

#include "Engine/Base/Types.h"

extern BOOL gam_bHidePuppets;
extern BOOL gam_bPuppetFlocking;
extern BOOL gam_bCheckPuppetInfinity;
