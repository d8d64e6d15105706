// The power-up materials on the player's model and on its hand weapons'
// models.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Instances/MaterialMixerApply.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Applies the one shared mixer to the body model and to both hand weapons, so a change to the
// mixer's materials reaches these models when this runs. Without a mixer nothing is touched.
void CPlayerPuppetEntity::ApplyPowerUpMaterials(void) {
  if (en_pmmMaterialMixer == nullptr) return;
  if (en_pre != nullptr) mdlApplyMaterialMixer(en_pre->GetModelInstance(), *en_pmmMaterialMixer);
  for (Handle<CEntity> *phen : {&en_henCurrentRightHandWeapon, &en_henCurrentLeftHandWeapon}) {
    // The cast gives null for an empty hand or an entity of another class, and that hand is
    // skipped.
    CBaseWeaponEntity *pwpn = dynamic_cast<CBaseWeaponEntity *>(phen->Get());
    if (pwpn != nullptr) mdlApplyMaterialMixer(pwpn->en_hmiWeapon.Get(), *en_pmmMaterialMixer);
  }
}
