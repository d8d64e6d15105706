// What a legged puppet does around its step: the air control it gets when
// it leaves the ground, the sound of its landing, and the after-step that
// runs once the physics moved the body.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"

void CLeggedPuppetEntity::ResetAirControl(void) {
  en_fAirControlTime = 0.5f;
  en_fAirControlFactor = 0.5f;
}

void CLeggedPuppetEntity::PlayLandSound(void) { PlaySchemeSound(IDENT("Land")); }

void CLeggedPuppetEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  if (en_bPostPhysicsStepper) return;
  if (CScriptingDomain *psd = wldGetCurrentScriptingDomain()) {
    psd->AddPostPhysicsStepper(this, 0);
    en_bPostPhysicsStepper = TRUE;
  }
}
