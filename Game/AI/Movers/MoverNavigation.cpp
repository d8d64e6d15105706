/*
 * Answers the movers' navigation questions through the current world information, fetched anew on
 * each call, and declares the switch gam_bMoversUseNavigation as a console variable.
 */
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL gam_bMoversUseNavigation = FALSE;

BOOL aiHasNavigationMesh(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // The null test must stay first: it keeps IsNavigationReady from being called without a world
  // information.
  return pwie != nullptr && pwie->IsNavigationReady();
}

BOOL aiCanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFallHeight, FLOAT fJumpHeight) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr && pwie->CanMoveDirectly(vA, vB, fFallHeight, fJumpHeight);
}

namespace {
constexpr SDeclRecord _adrMoverNavigation[] = {
  MD_GLOBAL(gam_bMoversUseNavigation, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/MoverNavigation", _adrMoverNavigation);
