/*
 * Defines the in-game console's settings with their defaults and declares them to the reflection
 * system as saved console variables.
 */
#include "Console/InGame/GameConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT con_fHeightRatio = 0.333f;
INDEX con_iLastLines = 0;
FLOAT con_fLastLinesStayTime = 5.0f;
FLOAT con_fLastLinesFadeTime = 2.0f;

namespace {
constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
// A further setting needs a record here besides its definition; the type string has to match the
// variable's real type.
constexpr SDeclRecord _adrGameConsoleVariables[] = {
  MD_GLOBAL(con_fHeightRatio, "FLOAT").Flags(ulSavedCvar),
  MD_GLOBAL(con_iLastLines, "INDEX").Flags(ulSavedCvar),
  MD_GLOBAL(con_fLastLinesStayTime, "FLOAT").Flags(ulSavedCvar),
  MD_GLOBAL(con_fLastLinesFadeTime, "FLOAT").Flags(ulSavedCvar),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/InGame/GameConsoleVariables", _adrGameConsoleVariables);
