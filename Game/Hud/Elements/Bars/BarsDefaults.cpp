#include "Game/Hud/Elements/DefaultPresentationParams.h"

void hudAddDefaultBarsParams(CHudElementsParamsDatabase *phed) { (void)phed; }
