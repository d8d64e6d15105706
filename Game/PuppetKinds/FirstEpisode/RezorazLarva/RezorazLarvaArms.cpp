// The larva's arms break off for good as its health falls: the right one
// below two thirds, the left one below a third, which deploys the laser.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

void CVQ1RezorazLarvaPuppetEntity::OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  const Handle<CEntity> henThis(this);
  CPuppetEntity::OnDamageReceived(henSourceBrain, slDamage);
  if (henThis.Get() == nullptr) return;
  const DOUBLE dHealth = (DOUBLE)GetHealth(), dMax = (DOUBLE)GetMaxHealth();
  CModelRenderable *pmr = GetModelRenderable();
  if (en_bLeftArmActive && dHealth < 0.3333 * dMax) {
    en_bLeftArmActive = FALSE;
    FLOAT fSpike = 0.0f;
    if (pmr != nullptr) {
      static const IDENT idSpikeRotate("SpikeRotate");
      pmr->RemoveDynamicChild(IDENT("L_Arm"));
      pmr->AddAnimation(idSpikeRotate, 0, 1.0f, 1.0f, 2);
      fSpike = pmr->GetAnimLength(idSpikeRotate);
      if (!(std::isfinite(fSpike) && fSpike >= 0.0f && fSpike <= 1e6f)) fSpike = 0.0f;
    }
    // The laser waits until the spike has turned out.
    en_tmDontFireLaserBefore = prjGetCurrentTime() + simSecondsToTime(fSpike);
    PlayWeaponSound(IDENT("DeployLaser"), 50.0f, 500.0f);
  }
  if (en_bRightArmActive && dHealth < 0.6666 * dMax) {
    en_bRightArmActive = FALSE;
    if (pmr != nullptr) pmr->RemoveDynamicChild(IDENT("R_Arm"));
  }
}
