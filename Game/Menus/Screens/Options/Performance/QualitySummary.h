#pragma once
// The game's three quality levels (CPU speed, GPU speed, GPU memory), each
// the number of a preset file of console-variable assignments, the lists of
// those files, and the summary of the levels in the log.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The levels, 0 (Lowest) to 4 (Ultra); saved console variables, 2 at first.
extern INDEX prj_iCPUSpeed;
extern INDEX prj_iGPUSpeed;
extern INDEX prj_iGPUMemory;

// The preset files of each category, level 0 first; empty until the
// project's start-up fills them.
extern CStaticStackArray<CString> prj_astrCPUPresets;
extern CStaticStackArray<CString> prj_astrGPUPresets;
extern CStaticStackArray<CString> prj_astrGPUMemoryPresets;

// Fills the three lists with "Content/BrovikVimo/Config/CPU-QL1.cfg" ..
// "CPU-QL5.cfg", "GPU-QL1.cfg" .. "GPU-QL5.cfg" and "TEX-QL1.cfg" ..
// "TEX-QL5.cfg" (what they held before goes).
void prjFillQualityPresetLists(void);

// Clamps the three levels to 0..4 (stored back) and logs at information
// level "<label> quality: CPU speed=<level>, GPU speed=<level>, GPU
// memory=<level>\n", each level followed by " (<n> customized)" when n
// variables differ from its preset file; then, for each category with
// differences, its heading and one "<name> = <current> (was <preset>)\n"
// line per variable, and an empty line. The frame rate is measured anew
// from here on.
void prjLogQualitySummary(const char *strLabel);
