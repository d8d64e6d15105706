// Switching the automatic moving animations on and off, and the idle
// animations that start them again.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimPlayback.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

INDEX CLeggedPuppetEntity::ResetMovingAnimations(void) {
  en_idAllAnim = IDENT();
  en_idBodyAnim = IDENT();
  en_bLastReverse = FALSE;
  en_fLastSeenNominalVelocity = 0.0f;
  en_fLastSeenMoveSpeed = 0.0f;
  // Nothing matches these: the next step's key differs and selects anew.
  en_ppPuppetPose = PP_INVALID;
  en_mdMoveDirection = MD_INVALID;
  en_mad.mad_ceCharacterEmotion = CE_INVALID;
  return 0;
}

void CLeggedPuppetEntity::EnableAutoAnimations(void) {
  if (!en_bAutoAnimations) ResetMovingAnimations();
  en_bAutoAnimations = TRUE;
}

void CLeggedPuppetEntity::DisableAutoAnimations(void) { en_bAutoAnimations = FALSE; }

void CLeggedPuppetEntity::PlayIdleAnimations(void) {
  if (en_rsRidingState == RS_RIDING) return;
  en_bLastPlayedMoveAnim = FALSE;
  en_bAutoAnimations = TRUE;
  en_ppPuppetPose = PP_STAND;
  en_mdMoveDirection = MD_STOP;
  UpdateMovingAnimData(0.0f);
  SelectMovingAnimation(0.0f);
  // The next locomotion step decides the pose anew.
  en_ppPuppetPose = PP_FALL;
  if (en_pre == nullptr) return;
  // At once, without the selection's fade.
  en_pre->NewClonedAnimState(0.0f);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) {
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_ALL);
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_BODY);
  }
  if (!en_idAllAnim.IsEmpty()) en_pre->AddAnimation(en_idAllAnim, LGD_ANIM_LOOP, 1.0f, 1.0f, LGD_CHANNEL_ALL);
  if (!en_idBodyAnim.IsEmpty()) en_pre->AddAnimation(en_idBodyAnim, LGD_ANIM_LOOP, 1.0f, 1.0f, LGD_CHANNEL_BODY);
}
