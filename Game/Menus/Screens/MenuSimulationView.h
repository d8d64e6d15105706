#pragma once
// The menu world's simulation driven from the menus: one frame of it, and
// its view drawn into a texture that a screen then shows like any other.
// Main thread only.

#include "Engine/Base/Types.h"

class CCanvasTexture;
class CMenuSimulation;

// One frame of the running project's menu simulation; the simulation that
// was current before is current again after. Without a menu simulation the
// code guard and nothing; FALSE when nothing was stepped.
BOOL menStepMenuSimulation(void);
// Draws the menu simulation into the canvas leased for the view texture at
// that size; the texture shows it from then on. FALSE, with nothing leased
// or drawn, without a menu simulation (the code guard), without a running
// simulation in it, for a size that is not positive or without a leased
// canvas.
BOOL menRenderMenuSimulation(PIX pixWidth, PIX pixHeight, CCanvasTexture *ptxView);
// The same for any of the menus' simulations (the assistant's too), drawn
// live or as its still image; without the simulation the code guard.
BOOL menRenderSimulationView(CMenuSimulation *pms, PIX pixWidth, PIX pixHeight, CCanvasTexture *ptxView,
                             BOOL bUseImposter);
