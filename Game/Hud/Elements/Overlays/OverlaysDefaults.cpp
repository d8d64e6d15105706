#include "Game/Hud/Elements/DefaultPresentationParams.h"

void hudAddDefaultAmmoAndOverlaysParams(CHudElementsParamsDatabase *phed) { (void)phed; }
