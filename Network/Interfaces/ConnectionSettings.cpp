/*
 * Defines the connection settings with their defaults and declares four of them to the engine's
 * reflection as saved console variables.
 */
#include "Network/Interfaces/ConnectionSettings.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX cli_iMaxOutBPS = 5000;
FLOAT net_fConnectionTimeout = 15.0f;
FLOAT net_fProblemsTimeout = 15.0f;
INDEX net_bClientsMayPause = 0;
// Not part of the block declared below, which therefore neither makes it a console variable nor
// saves it.
INDEX net_iDemoRecordingBPS = 50000;

static constexpr ULONG _ulSavedConnectionCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclRecord _adrConnectionSettings[] = {
  MD_GLOBAL(cli_iMaxOutBPS, "INDEX").Flags(_ulSavedConnectionCvar),
  MD_GLOBAL(net_fConnectionTimeout, "FLOAT").Flags(_ulSavedConnectionCvar),
  MD_GLOBAL(net_fProblemsTimeout, "FLOAT").Flags(_ulSavedConnectionCvar),
  MD_GLOBAL(net_bClientsMayPause, "INDEX").Flags(_ulSavedConnectionCvar),
};
MD_DECLARE_BLOCK("Engine", "Network/Interfaces/ConnectionSettings", _adrConnectionSettings);
