// A rider whose ride starts moving takes up the riding pose of its seat.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Replaces what plays on the rider's riding channel with the looping pose its seat names for a
// moving ride, and does nothing unless the ride is a puppet, the rider is in RS_RIDING and the
// seat names such a pose.
void CPuppetEntity::RideStartedMoving(void) {
  CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get());
  if (penRide == nullptr || en_rsRidingState != RS_RIDING) return;
  const CPuppetSeatData *psd = penRide->GetSeatData(en_idSeat);
  if (psd == nullptr || psd->psd_idRiderAnimRideMoving.IsEmpty()) return;
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  pmi->NewClearState(en_fAnimLerpTime);
  // Whatever is queued on the riding channel goes first, so the loop added below does not share it
  // with an older pose.
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_RIDING);
  const IDENT idAnim = mdlResolveAnimName(pmi->GetConfiguration(), psd->psd_idRiderAnimRideMoving);
  pmi->AddAnim(idAnim, PAF_LOOPING, 1.0f, 1.0f, SENSES_CHANNEL_RIDING);
}
