#pragma once
// CCloudsParticleEffect: a dome of cloud sprites around the effect's
// position that turn slowly about the vertical and crossfade between two
// frames of their texture, with light streaks falling from the sun through
// the clouds that face it, drawn through their own material. Nothing is
// kept between frames: every frame is computed from the effect time and
// the shared random table.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CCloudsParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
};

// One cloud of a frame: its corners (0 to 3 around the sprite), the two
// frames it blends, their opacities 0..255, its colour before the
// opacities, its size and the blend between the frames.
struct SCloudSprite {
  Vector3f cs_avCorners[4];
  INDEX cs_iFrameA = 0, cs_iFrameB = 0;
  INDEX cs_iAlphaA = 0, cs_iAlphaB = 0;
  COLOR cs_col = 0;
  FLOAT cs_fSize = 0.0f;
  FLOAT cs_fBlend = 0.0f;
};

// One light streak: corners 0 and 3 at the cloud, 1 and 2 where the rays
// from the sun through them reach the streaks' end height.
struct SCloudStreak {
  Vector3f cs_avCorners[4];
  COLOR cs_col = 0;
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

  // Cloud c at an effect time (seconds) around the dome's centre, with
  // the texture's frame count.
  SCloudSprite GetCloud(INDEX iCloud, const Vector3f &vCentre, FLOAT fTime, INDEX ctFrames) const;
  // Appends the streaks of cloud c (as GetCloud gave it) for the sun
  // position and the cosine of the streaks' cone, and grows the box by
  // their corners.
  void AddCloudStreaks(const SCloudSprite &cs, INDEX iCloud, const Vector3f &vCentre, const Vector3f &vSun,
                       FLOAT fTime, FLOAT fConeCos, CStaticStackArray<SCloudStreak> &acs, Box3f &boxAbs) const;
  // The opacities 0..255 of frames A and B at a blend 0..1: A full until
  // half-way, then fading out; B fading in until half-way, then full.
  static void GetBlendOpacities(FLOAT fBlend, INDEX &iAlphaA, INDEX &iAlphaB);
};

// A colour with red, green and blue halved, alpha kept.
COLOR pfxHalveColor(COLOR col);
