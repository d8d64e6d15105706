// Inside CLeggedPuppetEntity: the operations of the legged locomotion.
// (The drive itself, the base speed, the environment record and the
// automatic jump are declared in the class body.)

  // ---- The medium and what it gives ----
  // 2 water (swimming, diving, or deep in a fluid last step), 1 air
  // (flying), 0 land.
  INDEX GetMedium(void) override;
  // m/s² of the medium, with the area and script factors; 1 without
  // legged parameters.
  FLOAT GetMaxAcceleration(void) override;
  FLOAT GetMaxDeceleration(void) override;
  // The look turns at this many radians per second; the body parameters'
  // override, else the global legged default.
  FLOAT GetMaxRotationSpeed(void) override;
  // Radians per second of the rendered body.
  virtual FLOAT GetRenderableRotationSpeed(void);
  FLOAT GetJumpHeight(void) override;
  // An override of exactly -2 means "never drops".
  FLOAT GetFallHeight(void) override;
  // The take-off speed of a full jump; 0 when the gravity and height give
  // no real root.
  virtual FLOAT GetJumpSpeed(void);
  // Flying, or swimming and diving with the swimming ability.
  BOOL MovesIn3D(void) override;
  // 0 forward, 1 left, -1 right, 2 back, for the angle between the look
  // and the way, by what the moving abilities allow.
  virtual INDEX GetMoveQuadrant(FLOAT fAngle);
  // Which way a vector points seen from the puppet's body.
  virtual EMovingDirection GetMoveDirectionOfVector(const Vector3f &v);
  // The core's moving speed, with the air control's multiplier while it
  // works.
  FLOAT GetMovingSpeedFactor(void) override;

  // ---- Angles, views and aims ----
  Vector3f GetFrontEul(void) override { return en_vFrontEul; }
  // The unit vector of the front angles.
  Vector3f GetFrontDir(void) override;
  Vector3f GetLookDirEul(void) override { return en_vLookDirEul; }
  // The eyes relative to the placement for the pose (identity rotation).
  using CPuppetEntity::GetViewPlacement;
  virtual QuatVect GetViewPlacement(EPuppetPose pp);
  // The eyes in the world for the pose.
  QuatVect GetAbsoluteViewPlacement(EPuppetPose pp);
  QuatVect GetCentrePlacement(void) override;
  Vector3f GetTargetPoint(INDEX iKind) override;
  QuatVect GetLOSPlacement(LOSRequestPurpose lrpPurpose) override;
  Vector3f GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) override;
  // Pitch and bank only count for a puppet that moves in 3D; a swimmer
  // at the surface only when it dives forward and down.
  Vector3f RotateByAngles(const Vector3f &vAngles, const Vector3f &v) override;
  // The look moves towards the desired look at the look speed, and stays
  // within the limits around the front.
  virtual void UpdateLookDir(FLOAT fMaxH, FLOAT fMaxP);

  // ---- Mechanisms ----
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;
  // Only when the named shape fits where the body stands; keeps the
  // velocity.
  virtual BOOL ChangeMechanism(const IDENT &idMechanism);
  virtual BOOL SwitchMechanism(const IDENT &idMechanism);
  // Hulls that support walking collide as the category's "_ws" type.
  virtual void SetWalkingSupportCollision(const IDENT &idCategory);

  // ---- Motions started from outside ----
  virtual void LaunchWithVelocity(const Vector3f &vVelocity, FLOAT fAirControlTime, FLOAT fAirControlFactor,
                                  FLOAT fVelocityMultiplier, BOOL bDisableFallingDamage);
  // A jump pad's throw: the air control of the arguments from now on, off
  // the ground at the velocity.
  void Launch(const Vector3f &vVelocity, FLOAT fAirControlTime, FLOAT fAirControlFactor,
              FLOAT fAirControlVelocityMultiplier, BOOL bUseAirControl) override;
  virtual void KeepMovingAtCurrentSpeed(void);

  // The pose a moving animation's pose stands for, and back.
  virtual EPuppetPose MovingAnimationPoseToPose(MovingAnimationPose map);

  // The height of this step's tempo while AutoJump runs: the drive puts it
  // here and reads back what the automatic jump made of it (not saved).
  FLOAT en_fAutoJumpTempoY = 0.0f;

protected:
  // One step of the drive, item by item (Locomotion/).
  struct SLeggedStep;
  void LocoPose(SLeggedStep &ls);
  // A jump starts now at the part of the jump speed: the air control's
  // defaults and the body's upward speed.
  void TakeOff(const Time &tmNow, FLOAT fTempoY);
  void LocoPoseChange(SLeggedStep &ls);
  void LocoFront(SLeggedStep &ls);
  BOOL LocoJoint(SLeggedStep &ls);
  void LocoBody(SLeggedStep &ls);
  void LocoDebug(SLeggedStep &ls);
  BOOL FloorAllowsJump(const CMaterialAttributes *pma, const Vector3f &vFloorNormal) const;

public:
