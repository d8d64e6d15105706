// The player materialising at a level's start and travelling in a beam:
// the body is taken to the marker and held weightless, hidden from the
// world's views, and slowly turned while a sparkle forms around it; the
// materialised player then falls down and gets up.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <numbers>

namespace {

// Keeps the owner's model out of every view but the editor's while the
// body forms.
constexpr ULONG PAH_MATERIALISING_RENDERABLE_FLAG = 0x200000UL;
constexpr FLOAT PAH_TURN_SPEED = std::numbers::pi_v<FLOAT> / 3.0f;  // 60 degrees a second
constexpr FLOAT PAH_BEAM_RISE_SPEED = 20.0f;                        // metres a second
constexpr FLOAT PAH_APPEARING_POSE_WAIT = 5.0f;
constexpr FLOAT PAH_APPEARING_FADE_WAIT = 5.0f;
constexpr FLOAT PAH_BEAM_WAIT = 8.0f;

// Turns the owner about the vertical by the step's share of the turn speed
// and raises it by the step's share of the rise speed.
void TurnAndRise(CPlayerPuppetEntity *pen, FLOAT fRiseSpeed) {
  const FLOAT fStep = prjGetTimeStep();
  QuatVect qv = pen->GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qv.q);
  vAngles.x += PAH_TURN_SPEED * fStep;
  qv.q = mthAnglesToQuaternion(vAngles);
  qv.v.y += fRiseSpeed * fStep;
  pen->SetPlacement(qv);
  // The legged drive turns the body to its own front and look: they turn
  // along.
  pen->en_fBodyEulH = vAngles.x;
  pen->en_vFrontEul.x = vAngles.x;
  pen->en_vLookDirEul.x = vAngles.x;
  pen->en_vDesiredLookDirEul.x = vAngles.x;
  pen->en_bForcingDesiredFront = FALSE;
}

}  // namespace

// The first step of materialising and of the beam: at the marker, hidden,
// weightless and in the spawn pose.
static void BeginMaterialising(CVQ1PlayerAutoActionHandler *ppah, CPlayerPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  if (pmr != nullptr) pmr->as_ulFlags |= PAH_MATERIALISING_RENDERABLE_FLAG;
  pen->OnActionAnimationBegin();
  ppah->TeleportToMarker();
  pen->en_maMoveAbilities |= MA_FLY;
  if (pen->en_pbo != nullptr) pen->en_pbo->as_ulFlags |= ASF_NOGRAVITY;
  // A teleport keeps the body's velocity; without weight it would drift
  // away from the marker for good.
  pen->SetLinearVelocity(0.0f, 0.0f, 0.0f);
  pen->PlayAnimation(IDENT("SpawnPose"), 0.0f, 0.0f, PAF_LOOPING);
}

BOOL CVQ1PlayerAutoActionHandler::StepAppearing(void) {
  CPlayerPuppetEntity *pen = pah_penOwner;
  if (pen == nullptr) return TRUE;
  CModelRenderable *pmr = pen->GetModelRenderable();
  if (pah_iMiscState == 1 || pah_iMiscState == 2) TurnAndRise(pen, 0.0f);

  switch (pah_iMiscState) {
    case 0: {
      BeginMaterialising(this, pen);
      if (CRenderable *preOld = pah_hreAppearingEffectRenderable.Get()) preOld->DeleteSubtree();
      pah_hreAppearingEffectRenderable = nullptr;
      if (pmr != nullptr) {
        auto *pre = new (mdTypeOf<CVQ1PlayerAppearingRenderable>()) CVQ1PlayerAppearingRenderable;
        pre->as_penOwner = pen;
        pre->SetParent(pmr);
        pre->SetRelativePlacement(QuatVect::Identity());
        pre->Activate();
        pah_hreAppearingEffectRenderable = pre;
      }
      StartWait(PAH_APPEARING_POSE_WAIT);
      pah_iMiscState = 1;
      return FALSE;
    }
    case 1:
      if (!WaitPassed()) return FALSE;
      if (pmr != nullptr) {
        pmr->as_ulFlags &= ~PAH_MATERIALISING_RENDERABLE_FLAG;
        // The body fades in from nothing as the player's step raises it.
        pmr->mr_fFadeFactor = 0.0f;
      }
      StartWait(PAH_APPEARING_FADE_WAIT);
      pah_iMiscState = 2;
      return FALSE;
    case 2:
      if (!WaitPassed()) return FALSE;
      pen->en_maMoveAbilities &= ~(ULONG)MA_FLY;
      if (pen->en_pbo != nullptr) pen->en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
      StartWait(pen->PlayAnimation(IDENT("SpawnFallDown"), 0.5f, 0.0f, 0));
      pah_iMiscState = 3;
      return FALSE;
    case 3:
      if (!WaitPassed()) return FALSE;
      if (CRenderable *pre = pah_hreAppearingEffectRenderable.Get()) pre->DeleteSubtree();
      pah_hreAppearingEffectRenderable = nullptr;
      StartWait(pen->PlayAnimation(IDENT("SpawnFallDownGetUp"), 0.25f, 0.0f, 0));
      pah_iMiscState = 4;
      return FALSE;
    case 4:
      if (!WaitPassed()) return FALSE;
      EndPlayedAnimation();
      pen->OnActionAnimationEnd();
      return TRUE;
    default:
      return EndSteps();
  }
}

BOOL CVQ1PlayerAutoActionHandler::StepTravelingInBeam(void) {
  CPlayerPuppetEntity *pen = pah_penOwner;
  if (pen == nullptr) return FALSE;
  if (pah_iMiscState == 0) {
    BeginMaterialising(this, pen);
    StartWait(PAH_BEAM_WAIT);
    pah_iMiscState = 1;
    return FALSE;
  }
  if (CModelRenderable *pmr = pen->GetModelRenderable()) pmr->as_ulFlags |= PAH_MATERIALISING_RENDERABLE_FLAG;
  if (!WaitPassed()) TurnAndRise(pen, PAH_BEAM_RISE_SPEED);
  return FALSE;
}
