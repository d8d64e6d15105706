#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Model/Animators/GenericAnimator.h"

void CAmbientModulator::GiveToShader(void) {
  FLOAT fModulator = ls_fModulator;
  if (ls_pgaGenericAnimator != nullptr) fModulator = (ls_fModulator - 1.0f) * ls_pgaGenericAnimator->GetValue() + 1.0f;
  renGetObjectLightList().MultiplyAmbient(fModulator);
}
