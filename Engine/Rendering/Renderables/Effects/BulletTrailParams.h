#pragma once
// The looks of bullet trails, one record per trail style, held together by
// the game's bullet parameters (in its global game parameters).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Sound/Resources/BaseSound.h"
class CDataType;

class CStaticBulletTrail {
public:
  FLOAT sbt_fLifeTime = 1.0f;          // seconds
  FLOAT sbt_fTailDelayRatio = 0.1f;    // share of the life at full colour, tail end
  FLOAT sbt_fHeadDelayRatio = 0.7f;    // the same at the head end
  FLOAT sbt_fStartWidth = 0.02f;
  FLOAT sbt_fEndWidth = 0.04f;
  FLOAT sbt_fTextureLength = 10.0f;    // the texture repeats every this many units
  Ptr<CTexture> sbt_ptxTexture;
  Color3f sbt_vIllumination = Color3f(1.0f, 1.0f, 1.0f);
};

class CMovingBulletTrail {
public:
  FLOAT mbt_fTrailLength = 10.0f;
  FLOAT mbt_fTrailVelocity = 30.0f;    // units per second
  FLOAT mbt_fTrailWidth = 0.1f;
  Ptr<CTexture> mbt_ptxTexture;
  Color3f mbt_vIllumination = Color3f(1.0f, 1.0f, 1.0f);
};

class CElectricityBulletTrail {
public:
  FLOAT ebt_fLifeTime = 0.1f;          // the arc fades out over this
  FLOAT ebt_fWidth = 1.0f;             // half-width of the quad
  FLOAT ebt_fLength = 8.0f;            // the texture repeats every this many units
  Ptr<CTexture> ebt_ptxTexture;
  Color3f ebt_vIllumination = Color3f(1.0f, 1.0f, 1.0f);
};

class CBulletParameters {
public:
  FLOAT bp_fDefaultBulletVelocity = 80.0f;
  FLOAT bp_fDefaultBulletReach = 160.0f;
  FLOAT bp_fDefaultBulletForceImpulse = 250.0f;
  FLOAT bp_fBulletUpImpulseRatio = 0.5f;
  FLOAT bp_fBulletRayDiameter = 1.0f;
  CStaticBulletTrail bp_sbtStaticBulletTrail;
  CMovingBulletTrail bp_mbtMovingBulletTrail;
  CElectricityBulletTrail bp_ebtElectricityBulletTrail;
  CStaticStackArray<Ptr<CBaseSound> > bp_absBulletFlyBySounds;
};

// Where the trails find the game's bullet parameters: the game registers it
// at start-up; null (or a null answer) draws no trails.
typedef CBulletParameters *(*FBulletParametersSource)(void);
void renSetBulletParametersSource(FBulletParametersSource pfSource);
CBulletParameters *renGetBulletParameters(void);
