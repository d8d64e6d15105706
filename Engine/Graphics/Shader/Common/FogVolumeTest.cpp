#include "Engine/Graphics/Shader/Common/FogVolumeTest.h"

BOOL shaGetObjectFogVolume(Vector4f &vColor, Matrix34f &mPlacement, Box3f &boxFog, FLOAT &fDensity,
                           FLOAT &fGradient, FLOAT &fMultiplyMask, FLOAT &fAlphaMask) {
  vColor = Vector4f(0, 0, 0, 0); mPlacement = Matrix34f::Identity(); boxFog = Box3f::Empty();
  fDensity = fGradient = 0; fMultiplyMask = fAlphaMask = 1;
  return FALSE;
}
