/*
 * Builds a fresh parameter object from the console variables the menus have set, hands it to the
 * running project instance, and declares that start as a callable function of the project module.
 */
#include "Game/Project/GameStart.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"

void prjFillParamsFromCvars(CProjectParams &pp) {
  cvarSyncHintedCvars(mdTypeOf<CProjectParams>(), &pp, CVAR_HINT_GAMEOPTION, CVAR_SYNC_TOSTRUCT);
  cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &pp.sgp_doDifficulty, CVAR_HINT_DIFFICULTYOPTION,
                      CVAR_SYNC_TOSTRUCT);
  // Comes last because it works on the options and the game type that the two copies above have
  // just written.
  pp.sgp_doDifficulty.Normalize(pp.sgp_gtGameType == GT_COOPERATIVE);
}

void gamStart(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CProjectParams pp;
  prjFillParamsFromCvars(pp);
  ppi->StartFromMenu(&pp);
}

static constexpr SDeclRecord _adrGameStart[] = {
  MD_FUNCTION(0, gamStart, "void"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/GameStart", _adrGameStart);
