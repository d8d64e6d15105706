#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Model/Animators/GenericAnimator.h"

CAmbientModulator::~CAmbientModulator() {}

void CAmbientModulator::GiveToShader(void) {
  FLOAT fModulator = ls_fModulator;
  // Reading the reference follows a reloaded animator to its successor.
  if (CGenericAnimator *pga = ls_pgaGenericAnimator.Get()) fModulator = (ls_fModulator - 1.0f) * pga->GetValue() + 1.0f;
  renGetObjectLightList().MultiplyAmbient(fModulator);
}
