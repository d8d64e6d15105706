#pragma once
// What every vehicle and turret kind shares: the checked reading of its
// parameter resource, the answers it gives without valid parameters, and
// the routing of a movement wish to the drive and steer ratios or to the
// desired tempo. A kind supplies its parameter class and message, reads its
// tuning values from its own parameters and brings its control law; its
// character variant answers IsCharacter and nothing else.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

// The values the queries of the puppet core answer from a kind's
// parameters. A new record holds the answers without valid parameters.
struct SVehicleTuning {
  FLOAT vt_fMaxSpeed = 1.0f;
  FLOAT vt_fAcceleration = 1.0f;  // before en_fAccelMultiplier
  FLOAT vt_fDeceleration = 1.0f;  // before en_fDecelMultiplier
  Vector3f vt_vMaxVelocities = Vector3f(1, 1, 1);  // local right, up, front
  FLOAT vt_fLookRotationSpeed = 0.0f;  // radians per second
  BOOL vt_bSlowsDownWhenTurning = TRUE;
};

class CVehiclePuppetEntity : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;

  // ---- What each kind answers ----
  // FALSE for the puppet class, TRUE for its character variant.
  virtual BOOL IsCharacter(void) { return FALSE; }
  // The kind's message for missing or wrong parameters, %1 the character
  // name; the kinds name their parameter class in GetOwnParamsClassName.
  virtual const char *GetInvalidParamsMessage(void) const = 0;
  // The tuning values of parameters known to be of the kind's class.
  virtual SVehicleTuning ReadTuning(const CPuppetParams &ppp) = 0;
  // What the queries answer without valid parameters.
  virtual SVehicleTuning GetFallbackTuning(void) { return SVehicleTuning(); }
  // The kind's control law, once per step, with valid parameters.
  virtual void LerpWithParams(CPuppetParams &ppp) = 0;
  // Whether a movement wish goes to the drive and steer ratios; the
  // hovercraft answers PrefersTurningWithoutStrafing.
  virtual BOOL RoutesToDriveSteer(void) { return TRUE; }
  // A turret never asks to move: its tempo stays zero.
  virtual BOOL IsStationary(void) { return FALSE; }

  // ---- Parameters ----
  // The parameters (a replaced resource followed to its successor) when
  // they are of the kind's class; else null, and the kind's message is
  // logged once until the parameters change: the queries run every step.
  CPuppetParams *GetVehicleParams(void);
  // The valid parameters' tuning, else the fallback.
  SVehicleTuning GetTuning(void);
  // Drive and steer when the parameters prefer turning control and their
  // moving abilities cannot strafe horizontally.
  BOOL PrefersTurningWithoutStrafing(void);

  // Whether the operator, a brain, watches through a camera: its puppet
  // has a current camera, or without a puppet the world has one. Kinds
  // that a camera's watcher drives ignore damage meanwhile.
  BOOL OperatorWatchesCamera(void);

  // ---- The puppet core's queries ----
  FLOAT GetMaxSpeed(void) override;
  FLOAT GetMaxAcceleration(void) override;
  FLOAT GetMaxDeceleration(void) override;
  Vector3f GetMaxLocalSpeeds(void) override;
  BOOL SlowsDownWhenTurning(void) override;
  virtual FLOAT GetLookRotationSpeed(void);

  // ---- Movement ----
  void ApplyOperatorMove(const Vector3f &vLookAngles, const Vector3f &vDriveSteer, const Vector3f &vTempo) override;
  void SetDesiredTempoAndLookDir(const Vector3f &vTempo, const Vector3f &vAngles) override;
  // Without valid parameters the joints are left alone.
  void LerpToDesiredVelocityAndLook(void) override;

private:
  // The parameters last checked, only compared: a change allows the
  // message again.
  const CPuppetParams *en_pppLastChecked = nullptr;
  BOOL en_bReportedInvalidParams = FALSE;
};
