#pragma once
// The parameters of the player puppet: bomb throwing, freezing, view
// damping and sway, the overlay font and text effects, and the breath.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"

class CBaseSound;
class CEffect;
class CFont;
class CTextEffectConfiguration;
class CVibrationFX;

class CPlayerPuppetParams : public CLeggedPuppetParams {
public:
  FLOAT ppp_fMinBombThrowVelocity = 20.0f;
  FLOAT ppp_fMaxBombThrowVelocity = 40.0f;
  FLOAT ppp_fAddedPitchDeg = 10.0f;
  FLOAT ppp_fMinBombThrowPitchDeg = -20.0f;
  FLOAT ppp_fMaxBombThrowPitchDeg = 20.0f;
  FLOAT ppp_fHandGreandeRecoil = 0.25f;
  FLOAT ppp_fFreezeTime = 30.0f;  // seconds from warm to frozen
  FLOAT ppp_fUnfrezeTime = 5.0f;  // seconds from frozen to warm
  FLOAT ppp_fFreezingDamagePerSec = 1.5f;
  FLOAT ppp_fFreezingExhalePeriod = 3.0f;
  FLOAT ppp_fViewDampingS = 0.5f;
  FLOAT ppp_fViewDampingW0 = 10.0f;
  FLOAT ppp_fMaxMoveBanking = 0.25f;
  FLOAT ppp_fMaxSideStepBanking = 1.0f;
  FLOAT ppp_fViewAutoCenterDelay = 0.5f;
  FLOAT ppp_fViewAutoCenterMultiplier = 3.0f;
  FLOAT ppp_fSpeedPowerUpMultiplier = 2.0f;
  Ptr<CFont> ppp_pfntOverlay;
  Ptr<CTextEffectConfiguration> ppp_ptecNotification;
  Ptr<CTextEffectConfiguration> ppp_ptecChangeLeftWeapon;
  Ptr<CEffect> ppp_pefExhalation;
  Ptr<CBaseSound> ppp_pbsExhalation;
  Ptr<CVibrationFX> pwp_pvfxLandVibration;

  // The player's defaults of the inherited health, body and movement.
  CPlayerPuppetParams();
  ~CPlayerPuppetParams() override;
  CDataType *mdGetDataType(void) const override;
};

// The parameters of the player: those of the puppet when they are (after a
// reload, their replacement is) a CPlayerPuppetParams, else null.
CPlayerPuppetParams *plrGetPlayerParams(const Ptr<CPuppetParams> &ppp);
