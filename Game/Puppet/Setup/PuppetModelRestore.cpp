// A puppet that a world's file holds live: the file keeps no renderable
// (en_pre is neither saved nor copied), so at boot the puppet sets its
// model and mechanism up again where it was placed, and its sound sources,
// which the file keeps, hang under the new renderable as they did.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

void CPuppetEntity::RestoreModelAfterRead(void) {
  if (en_pre != nullptr) return;
  SetupModel(en_qvOriginalPlacement);
  for (const Handle<CSoundSource> *phss : {&en_pssMouth, &en_pssMoving, &en_pssAlive, &en_pss0, &en_pss1, &en_pss2,
                                           &en_pss3}) {
    CSoundSource *pss = phss->Get();
    if (pss != nullptr && pss->as_pasParent == nullptr) pss->SetParent(en_pre);
  }
}
