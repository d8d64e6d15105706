#pragma once
// The quality auto-detection: a script picks the quality presets from the
// system report's variables and records its choice in a saved variable.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define PRJ_AUTODETECT_SCRIPT "Content/BrovikVimo/Config/AutoDetect.lua"
// The value of prj_strLastAutoDetectSetup that forces a new detection.
#define PRJ_AUTODETECT_FORCE "*"

// The last quality setup the detection chose (saved).
extern CString prj_strLastAutoDetectSetup;

// Script-callable: with bForce set, marks the setup for a new detection;
// then runs the detection script. FALSE when the script did not run (it is
// missing, or there is no script interface to run it).
BOOL prjAutoDetectQuality(BOOL bForce);
// The menus' run of the detection: prjAutoDetectQuality, whose result they
// do not need (a missing script changes nothing).
void prjRunAutoDetect(BOOL bForce);
