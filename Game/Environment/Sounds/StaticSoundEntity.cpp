// The static sound's life: its source and editor marker made from the
// properties, hung on the parent's part, the Autoplay start, events, the
// network update and the debug drawing of its range.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <cmath>

namespace {

// Turns the marker's and the range's shapes (made along y) onto +z.
const Quaternion _qShapeOntoZ(0.70710678f, 0.0f, 0.0f, 0.70710678f);

// A draw in [0, 1) from the engine's generator, kept in double so that it
// never rounds up to 1.
DOUBLE RandomUnit(void) { return (DOUBLE)mthRandomStep() * (1.0 / 4294967296.0); }

}  // namespace

CStaticSoundEntity::~CStaticSoundEntity() {
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
}

void CStaticSoundEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CStaticSoundEntity";
  en_sssState = (StaticSoundState)gmSafeEnum(en_sssState, SSS_NONE, SSS_PLAY, SSS_NONE, strClass, "en_sssState");
  en_sssNetState =
    (StaticSoundState)gmSafeEnum(en_sssNetState, SSS_NONE, SSS_PLAY, SSS_NONE, strClass, "en_sssNetState");
  // The copies feed the channel, the waits and the fades: what a saved game
  // brings comes within the limits the properties keep.
  en_fVolume = std::clamp(gmSafeFloat(en_fVolume, 1.0f, strClass, "en_fVolume"), 0.0f, 1.0f);
  en_fPitch = std::clamp(gmSafeFloat(en_fPitch, 1.0f, strClass, "en_fPitch"), 0.1f, 10.0f);
  en_fPitchRnd = std::clamp(gmSafeFloat(en_fPitchRnd, 0.01f, strClass, "en_fPitchRnd"), 0.0f, 1.0f);
  en_fFallOff = std::max(gmSafeFloat(en_fFallOff, 100.0f, strClass, "en_fFallOff"), 0.0f);
  en_fHotSpot = std::clamp(gmSafeFloat(en_fHotSpot, 10.0f, strClass, "en_fHotSpot"), 0.0f, en_fFallOff);
  en_fConeVolume = std::clamp(gmSafeFloat(en_fConeVolume, 0.0f, strClass, "en_fConeVolume"), 0.0f, 1.0f);
  en_iConeAngle = std::clamp(en_iConeAngle, (INDEX)0, (INDEX)360);
  en_iSoftAngle = std::clamp(en_iSoftAngle, en_iConeAngle, (INDEX)360);
  en_qvPlaced = gmSafePlacement(en_qvPlaced);
  en_fDelayPlay = gmSafeFloat(en_fDelayPlay, 1.0f, strClass, "en_fDelayPlay");
  en_fSoundLength = std::max(gmSafeFloat(en_fSoundLength, 0.0f, strClass, "en_fSoundLength"), 0.0f);
  en_fFadeInLength = std::max(gmSafeFloat(en_fFadeInLength, 0.0f, strClass, "en_fFadeInLength"), 0.0f);
  en_fFadeOutLength = std::max(gmSafeFloat(en_fFadeOutLength, 0.0f, strClass, "en_fFadeOutLength"), 0.0f);
}

// ---- life cycle

void CStaticSoundEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CStaticSoundProperties *pssp = dynamic_cast<CStaticSoundProperties *>(pep);
  if (pssp == nullptr || en_hss.Get() != nullptr) return;
  en_idParentPart = pssp->ep_idParentPart;

  pssp->ClampSettings();
  en_pbs = pssp->ep_pbsSound;
  en_ulSoundFlags = pssp->ep_ulSoundFlags;
  en_bAutoPlay = pssp->ep_bAutoPlay;
  en_fDelayPlay = pssp->ep_fDelayPlay;
  en_fPitch = pssp->ep_fPitch;
  en_fPitchRnd = pssp->ep_fPitchRnd;
  en_fVolume = pssp->ep_fVolume;
  TakeRange(pssp);

  SetUpAspects();
  if (en_bAutoPlay && en_pbs.Get() != nullptr) Play();
  en_sssState = SSS_NONE;
}

void CStaticSoundEntity::TakeRange(CStaticSoundProperties *pssp) {
  en_fHotSpot = pssp->ep_fHotSpot;
  en_fFallOff = pssp->ep_fFallOff;
  en_fConeVolume = pssp->ep_fConeVolume;
  en_iConeAngle = pssp->ep_iConeAngle;
  en_iSoftAngle = pssp->ep_iSoftAngle;
  en_qvPlaced = pssp->GetAbsolutePlacement();
}

void CStaticSoundEntity::SetUpAspects(void) {
  if (en_hss.Get() != nullptr) return;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  en_hss = pss;
  pss->ss_pscChannel->SetFalloff(en_fHotSpot, en_fFallOff, en_fConeVolume, en_iConeAngle, en_iSoftAngle);
  pss->SetAbsolutePlacement(en_qvPlaced);
  pss->Activate();
  // A marker left without its source is made again with the new one.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
  CEditorPrimitiveRenderable *preSphere = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preSphere->as_penOwner = this;
  preSphere->SetShape(PRT_SPHERE, Vector3f(0.6f, 0.6f, 0.6f));
  preSphere->SetColor(SSE_MARKER_COLOR);
  preSphere->Activate();
  en_hre = preSphere;
  CEditorPrimitiveRenderable *preCone = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preCone->as_penOwner = this;
  preCone->SetShape(PRT_CONE, Vector3f(0.5f, 0.5f, 0.5f));
  preCone->SetColor(SSE_MARKER_COLOR);
  preCone->SetParent(preSphere);
  preCone->SetRelativePlacement(QuatVect(_qShapeOntoZ, Vector3f(0.0f, 0.0f, -0.3f)));
  preCone->Activate();
  preSphere->SetAbsolutePlacement(en_qvPlaced);
}

void CStaticSoundEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The source and the marker are not saved: they are made again from the
  // placed settings (a saved game older than the saved range has only the
  // properties), and what went on playing goes on.
  if (en_hss.Get() != nullptr) return;
  if (CStaticSoundProperties *pssp = dynamic_cast<CStaticSoundProperties *>(wldFindEntityProperties(this))) {
    TakeRange(pssp);
  }
  SetUpAspects();
  CSoundSource *pss = en_hss.Get();
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  if (en_sssState == SSS_PLAY_LOOPING && en_pbs.Get() != nullptr) {
    SetUpChannel(pss);
    pss->Play(en_pbs.Get(), en_ulSoundFlags | SCF_LOOPING);
  } else if ((en_sssState == SSS_PLAY || en_bAutoPlay) && en_pbs.Get() != nullptr) {
    Play();
  }
}

void CStaticSoundEntity::AttachTo(CAspect *pasParent) {
  if (pasParent == nullptr) return;
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetParent(pasParent);
  if (CSoundSource *pss = en_hss.Get()) pss->SetParent(pasParent);
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CStaticSoundEntity::OnUpdateProperties(CEntityProperties *pep) {
  // The base's update is not wanted: the sound keeps what it was made with.
  AttachTo(FindParentPartAspect(pep, en_idParentPart));
}

void CStaticSoundEntity::OnDelete(void) {
  // A macro waiting on this sound would never resume: its think goes with
  // the entity.
  en_mlidMacroLatentID.Notify();
  en_mlidMacroLatentID.Unset();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hre = nullptr;
  if (CSoundSource *pss = en_hss.Get()) {
    pss->DetachForeignChildren();
    pss->DeleteSubtree();
  }
  en_hss = nullptr;
  SBaseEntity::OnDelete();
}

void CStaticSoundEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  SetUpAspects();
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  if (!en_bAutoPlay || en_pbs.Get() == nullptr) return;
  // A delay that is no number or below 0 starts at once.
  const FLOAT fDelay = en_fDelayPlay > 0.0f ? en_fDelayPlay : 0.0f;
  ScheduleThink((FLOAT)(RandomUnit() * fDelay), &mdMethodThunk<&CStaticSoundEntity::Play>);
}

void CStaticSoundEntity::OnShutDown(void) {
  if (CSoundChannel *psc = GetChannel()) psc->Stop();
  SBaseEntity::OnShutDown();
}

void CStaticSoundEntity::OnDestroy(INDEX iReason) {
  en_bDestroyed = TRUE;
  ChangeState(SSS_STOP);
  SBaseEntity::OnDestroy(iReason);
}

INDEX CStaticSoundEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_START) {
    ChangeState(SSS_PLAY);
  } else if (ee.ee_iEventID == EEID_STOP) {
    ChangeState(SSS_STOP);
  }
  return 0;
}

void CStaticSoundEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CSoundSource *pss = en_hss.Get();
  qvPlacement = pss != nullptr ? pss->GetAbsolutePlacement() : QuatVect::Identity();
}

void CStaticSoundEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CSoundSource *pss = en_hss.Get()) caAspects.Add(pss);
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
}

BOOL CStaticSoundEntity::IsReplicationParent(void) const { return TRUE; }

// ---- network

// Ambience is started by every machine itself.
ENetBehavior CStaticSoundEntity::GetNetBehavior(void) const { return en_bAutoPlay ? NEB_NONE : NEB_STATIC; }

FLOAT CStaticSoundEntity::GetRelevantDistance(void) const { return en_fFallOff; }

void CStaticSoundEntity::PrepareNetSync(void) {
  en_sssNetState = en_sssState;
  SBaseEntity::PrepareNetSync();
}

void CStaticSoundEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // What the server could not have sent says nothing this time.
  if (std::isfinite(en_fFadeInLength) && en_fFadeInLength >= 0.0f) {
    en_fGoodFadeInLength = en_fFadeInLength;
  } else {
    en_fFadeInLength = en_fGoodFadeInLength;
  }
  if (std::isfinite(en_fFadeOutLength) && en_fFadeOutLength >= 0.0f) {
    en_fGoodFadeOutLength = en_fFadeOutLength;
  } else {
    en_fFadeOutLength = en_fGoodFadeOutLength;
  }
  if (en_sssNetState < SSS_NONE || en_sssNetState > SSS_PLAY) en_sssNetState = en_sssState;
  if (en_sssNetState != en_sssState) ChangeState(en_sssNetState);
}

// ---- debugging

void CStaticSoundEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CSoundChannel *psc = GetChannel();
  if (pgd == nullptr || psc == nullptr) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const QuatVect qvSound = CEntity::GetPlacement();
  const FLOAT fHotSpot = psc->sc_fHotSpot;
  const FLOAT fFallOff = psc->sc_fFallOff;
  if (psc->sc_slInnerConeAngle < 360) {
    pgd->SetObjectPlacement(QuatVect(qvSound.q * _qShapeOntoZ, qvSound.v).ToMatrix());
    // Wider than a half turn the cone opens backwards: its width stays positive.
    const auto Width = [](SLONG slAngle, FLOAT fLength) {
      return std::fabs(2.0f * std::tan((FLOAT)slAngle * 0.5f * 0.017453292f) * fLength);
    };
    gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(Width(psc->sc_slInnerConeAngle, fHotSpot), fHotSpot, 0.0f)},
                 SSE_RANGE_COLOR, TRUE);
    gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(Width(psc->sc_slOuterConeAngle, fFallOff), fFallOff, 0.0f)},
                 SSE_RANGE_COLOR, TRUE);
  } else {
    pgd->SetObjectPlacement(qvSound.ToMatrix());
    gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(2.0f * fHotSpot, 2.0f * fHotSpot, 2.0f * fHotSpot)},
                 SSE_RANGE_COLOR, TRUE);
    gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(2.0f * fFallOff, 2.0f * fFallOff, 2.0f * fFallOff)},
                 SSE_RANGE_COLOR, TRUE);
  }
}

// ---- helpers

CSoundChannel *CStaticSoundEntity::GetChannel(void) const {
  CSoundSource *pss = en_hss.Get();
  return pss != nullptr ? pss->ss_pscChannel : nullptr;
}
