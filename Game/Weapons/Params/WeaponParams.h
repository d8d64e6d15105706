#pragma once
// A weapon's tunable values, shared by every weapon of a class and loaded
// from its entity-parameter files: the weapon parameters (model, tools,
// reload, charging, recoil, spinning, vibrations, aim assistance) and the
// first-person rendering parameters (where the model sits in the view).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Input/Vibration/VibrationFX.h"

class CGraph;
class COrvantaMessageData;

class CBaseWeaponParams : public CEntityParams {
public:
  Ptr<CModelConfiguration> bwp_pmcModel;
  // The tool model attached to the owner's hand, with the owner's fire
  // animation names (normal and diving).
  Ptr<CCharacterTool> bwp_pctLeftHandTool;
  Ptr<CCharacterTool> bwp_pctRightHandTool;
  INDEX bwp_ctFiresToReload = 0;  // 0: never reloads
  FLOAT bwp_fChargingTime = 0.0f;
  FLOAT bwp_fChargingAutoFireTime = 0.0f;
  FLOAT bwp_fMinRecoilDuration = 0.0f;
  FLOAT bwp_fMaxRecoilDuration = 0.0f;
  BOOL bwp_bRemoveRecoilAnimOnEnd = TRUE;
  FLOAT bwp_fReloadDuration = 0.0f;  // 0: the animation's length
  FLOAT bwp_fOffsetX = 0.01f;
  FLOAT bwp_fOffsetY = 0.01f;
  FLOAT bwp_fOffsetZ = 0.4f;
  FLOAT bwp_fFrequencyX = 10.0f;
  FLOAT bwp_fFrequencyY = 8.0f;
  FLOAT bwp_fOffsetZExponent = 2.0f;
  FLOAT bwp_fLaunchVelocityMin = 0.0f;
  FLOAT bwp_fLaunchVelocityMax = 0.0f;
  FLOAT bwp_fDoubleWeaponFireDelay = 0.2f;
  FLOAT bwp_fSpinUpTime = 0.5f;
  FLOAT bwp_fSpinDownTime = 3.0f;
  FLOAT bwp_fSpinSpeed = 500.0f;  // degrees per second
  Ptr<CEntityParams> bwp_pgppProjectileParams;
  Ptr<CFastLightParams> bpw_pflpFiringFastLight;
  Ptr<COrvantaMessageData> bwp_pomdOrvantaMessage;
  Ptr<CVibrationFX> bwp_pvfxFireVibration;
  Ptr<CVibrationFX> bwp_pvfxChargingVibration;
  BOOL bwp_bAutoaimingH = TRUE;
  BOOL bwp_bAutoaimingV = TRUE;
  // Aim assistance angle in degrees over the target's distance (owned;
  // null: the game's curve).
  CGraph *bwp_pgrAutoAimingAngle = nullptr;

  CBaseWeaponParams() = default;
  CBaseWeaponParams(const CBaseWeaponParams &) = delete;
  CBaseWeaponParams &operator=(const CBaseWeaponParams &) = delete;
  ~CBaseWeaponParams() override;
  CDataType *mdGetDataType(void) const override;
  // A value the file holds that the weapon cannot act on takes its default
  // (Params/WeaponParamsChecks.cpp).
  void mdPostRead(void);
};

class CBaseWeaponRenderingParams : public CEntityParams {
public:
  // Offsets in the owner's view space; angles and fields of view in degrees.
  // The fields of view default to a quarter turn: 90 degrees (a quarter
  // turn in radians, taken as degrees, is a telescope that fills the screen
  // with the weapon).
  Vector3f bwrp_vPosition = Vector3f(0.3f, -0.5f, -0.7f);
  Vector3f bwrp_vAngle = Vector3f(0, 0, 0);
  FLOAT bwrp_fFOV = 90.0f;
  FLOAT bwrp_fBobbingMul = 1.0f;
  Vector3f bwrp_vPositionDoubleWeapon = Vector3f(0.3f, -0.5f, -0.7f);
  Vector3f bwrp_vAngleDoubleWeapon = Vector3f(0, 0, 0);
  FLOAT bwrp_fFOVDoubleWeapon = 90.0f;
  FLOAT bwrp_fFrontClipDist = 0.1f;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};
