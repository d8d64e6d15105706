// What a legged puppet does around a jump: the air control it gets when it
// leaves the ground, and the sound of its landing.
#include "Game/Puppet/Legged/LeggedPuppetEntity.h"

void CLeggedPuppetEntity::ResetAirControl(void) {
  en_fAirControlTime = 0.5f;
  en_fAirControlFactor = 0.5f;
}

void CLeggedPuppetEntity::AutoJump(const Vector3f &vTempo) { (void)vTempo; }

void CLeggedPuppetEntity::PlayLandSound(void) { PlaySchemeSound(IDENT("Land")); }
