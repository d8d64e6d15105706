#pragma once
// CCloudsParticleEffect: clouds on a shell around the effect's placement
// that turn slowly about the vertical and blend between two colours, with
// light streaks from each cloud towards the sun drawn through their own
// material.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CCloudsParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
};

class CCloudsParticleEffect : public CParticleEffect {
public:
  INDEX cpe_ctClouds = 30;
  FLOAT cpe_fRMin = 20.0f;           // radius range of the shell
  FLOAT cpe_fRMax = 25.0f;
  FLOAT cpe_fPMin = 45.0f;           // pitch range, degrees
  FLOAT cpe_fPMax = 90.0f;
  FLOAT cpe_fSize = 3.0f;
  FLOAT cpe_fRndSizeRatio = 0.5f;
  FLOAT cpe_fRotPeriod = 60.0f;      // seconds per turn
  FLOAT cpe_fBlendPeriod = 10.0f;    // seconds per colour cycle
  FLOAT cpe_fExtraCurvature = 0.0f;
  COLOR cpe_colCloudColor1 = 0xFF7F7F7FUL;
  COLOR cpe_colCloudColor2 = 0xFF7F7F7FUL;
  BOOL cpe_bCloudsVisible = TRUE;
  BOOL cpe_bStreaksVisible = TRUE;
  Vector3f cpe_vSunPos = Vector3f(0.0f, 30.0f, 0.0f);
  COLOR cpe_colStreaksColor1 = 0xFF7F7F7FUL;
  COLOR cpe_colStreaksColor2 = 0xFF7F7F7FUL;
  FLOAT cpe_fStreaksConePercentage = 50.0f;
  FLOAT cpe_fStreakSize = 1.0f;
  FLOAT cpe_fRndStreakSize = 1.0f;
  FLOAT cpe_fStreaksRndMoveRatio = 1.0f;
  INDEX cpe_ctStreaksPerCloud = 3;
  FLOAT cpe_fStreakPulsatingRatio = 0.0f;
  FLOAT cpe_fStreakPulsatingPeriod = 32.0f;
  CParticleEffectTexture cpe_petStreakTexture;
  Ptr<CShaderPreset> cpe_pspStreakMaterial;
  INDEX cpe_iRndBase = 0;
  FLOAT cpe_fRelStreakEndY = 0.0f;
  // The format of the clouds part when it was read (-1: not read).
  SLONG cpe_slReadFormat = -1;

  CDataType *mdGetDataType(void) const override;
  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  // The base upgrade; clouds stored before format 10 had twice as bright
  // colours, and before 12 the streaks had no material of their own.
  void OnAfterRead(void) override;

  // The centre of cloud i at a time (seconds), around the placement.
  Vector3f GetCloudPosition(INDEX iCloud, const Vector3f &vCentre, DOUBLE dNow) const;
};

// A colour with red, green and blue halved, alpha kept.
COLOR pfxHalveColor(COLOR col);
