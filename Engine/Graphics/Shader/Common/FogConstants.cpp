#include "Engine/Graphics/Shader/Common/FogConstants.h"

BOOL shaGetFogConstants(FLOAT afFog[16]) { for (INDEX i = 0; i < 16; i++) afFog[i] = 0; return FALSE; }
void shaGetHazeConstants(FLOAT afHaze[8]) { for (INDEX i = 0; i < 8; i++) afHaze[i] = 0; }
void shaAdjustColorForBlend(Vector4f &, FLOAT &fMultiplyMask, FLOAT &fAlphaMask) { fMultiplyMask = fAlphaMask = 1; }
void shaGetShadowFilterConstants(FLOAT afFilter[4]) { for (INDEX i = 0; i < 4; i++) afFilter[i] = 0; }
