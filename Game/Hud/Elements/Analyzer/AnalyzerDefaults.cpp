#include "Game/Hud/Elements/DefaultPresentationParams.h"

void hudAddDefaultAnalyzerParams(CHudElementsParamsDatabase *phed) { (void)phed; }
