/*
 * Runs the detection script and declares both the run and the remembered setup to the reflection.
 */
#include "Engine/Core/System/QualityAutoDetect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Sources/ScriptFiles.h"

CString prj_strLastAutoDetectSetup;

static constexpr SDeclArgument _adaForce[] = {{"BOOL", "bForce"}};
static constexpr SDeclRecord _adrQualityAutoDetect[] = {
  MD_GLOBAL(prj_strLastAutoDetectSetup, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
  MD_FUNCTION(0, prjAutoDetectQuality, "BOOL", _adaForce),
};
MD_DECLARE_BLOCK("Core", "Core/QualityAutoDetect", _adrQualityAutoDetect);

BOOL prjAutoDetectQuality(BOOL bForce) {
  // Written before the script runs, so that it finds the marker in place of the last choice;
  // without bForce the earlier value stays.
  if (bForce) prj_strLastAutoDetectSetup = PRJ_AUTODETECT_FORCE;
  return scrExecuteFile(PRJ_AUTODETECT_SCRIPT, 0);
}

void prjRunAutoDetect(BOOL bForce) { (void)prjAutoDetectQuality(bForce); }
