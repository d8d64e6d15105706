#include "Game/GameModule.h"

// The project and the game have no declarations, resources or classes yet.
void BrovikVimo_Project_Startup_t(CExceptionContext &, CResourceFile *) {}
void BrovikVimo_Project_Cleanup(void) {}
void Game_Startup_t(CExceptionContext &, CResourceFile *) {}
