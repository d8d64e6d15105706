#pragma once
// The whirlwind the flying boss throws: a spinning, growing model with a
// collision mechanism, made from its properties by the thrower, which
// names itself the owner. It travels with the velocity it was given; for
// its life every entity it touches takes a little damage and is handed to
// a spinner (SpinnerEntity.h) that lifts or swirls it. The owner's list of
// spun entities keeps an entity to one spinner at a time. Two seconds
// after its life the twister deletes itself.
//
//   TwisterEntity.cpp   set-up, stepping, the framework's queries, reflection
//   TwisterTouch.cpp    what a touch does: the spinner's settings and the hit
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CBody;
class CEntity;
class CMechanism;
class CModelRenderable;
class CModelComponent;
class CModelConfiguration;
class CSoundSource;
class CVQ1SpinnerProperties;

// The model a twister shows when its properties name none.
#define TWISTER_DEFAULT_MODEL "VEDOContent/BrovikVimo/Models/Enemies/Rezaradu/Twister.mdl"
// The layer of the twister's mechanism.
#define TWISTER_COLLISION_LAYER "twister"
// Seconds a twister is still shown after its life, touching nothing.
#define TWISTER_LINGER_TIME 2.0f
// What a touch deals.
#define TWISTER_TOUCH_DAMAGE 2

class CVQ1TwisterProperties : public SBaseProperties {
public:
  // Null: the twister takes TWISTER_DEFAULT_MODEL when it is made.
  Ptr<CModelConfiguration> ep_pmcModel;
  BOOL ep_bCollision = TRUE;  // stored; nothing reads it
  IDENT ep_idMechanism = IDENT("Default");
  Vector3f ep_vVelocity = Vector3f(0, 0, 0);
  FLOAT ep_fSize = 1.0f;      // the spinners' lift grows with its square root
  FLOAT ep_fLifeTime = 1.0f;  // seconds
  INDEX ep_iSpinDirection = 1;  // 1 or more: normal, 0 or less: reversed
  Vector3f ep_vStretch = Vector3f(1, 1, 1);

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1TwisterEntity : public SBaseEntity {
public:
  CModelComponent *en_pecoModel = nullptr;     // owned
  CSoundSource *en_pssTwisterSound = nullptr;  // owned; never made here
  Handle<CEntity> en_henOwner;                 // the thrower, set by it
  FLOAT en_fSize = 1.0f;
  Time en_tmStopTime{0};  // the end of its active life
  INDEX en_iSpinDirection = 1;
  // Copies that a saved game keeps, since the model is not saved: a
  // restored twister gets its model and motion back from them. The
  // velocity is the one it was given, and its body's when saved.
  QuatVect en_qvPlacement = QuatVect::Identity();
  Vector3f en_vVelocity = Vector3f(0, 0, 0);
  Vector3f en_vStretch = Vector3f(1, 1, 1);
  Ptr<CModelConfiguration> en_pmcModel;

  CVQ1TwisterEntity() = default;
  CVQ1TwisterEntity(const CVQ1TwisterEntity &) = delete;
  CVQ1TwisterEntity &operator=(const CVQ1TwisterEntity &) = delete;
  ~CVQ1TwisterEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take safe values.
  void mdPostRead(void) override;
  // The live placement, velocity and model into the saved copies.
  void mdPreWrite(void);

  // The model with its "twister" mechanism, placement, life, size, spin and
  // velocity from the properties; the spin and growth animations; stepping.
  void OnCreate(CEntityProperties *pep) override;
  // The base update, then the model re-reads the properties.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The sound source and the model go, then the base.
  void OnDelete(void) override;
  // A restored twister makes its model again where it was saved.
  void OnAfterRestore(void) override;
  // During its life: spins and hurts what it touches (TwisterTouch.cpp).
  void OnTouch(const SContactNotification &cn) override;
  // Deletes the twister more than 2 s after its life ended.
  void OnStep(void) override;

  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  // The root part's body's velocity; zero without one.
  void GetLinearVelocity(Vector3f &vVelocity) override;
  // The root part's body takes it; values that are not finite count as 0.
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;

  // The spinner's settings for the touched entity, by its exact class; FALSE
  // when it is not to be spun (a wind blast). Draws random values for the
  // player only.
  BOOL GetSpinnerSettings(CEntity *penTouched, CVQ1SpinnerProperties &spp) const;

private:
  // The model component from the properties (null: the saved model) and
  // its mechanism.
  void CreateModel(CVQ1TwisterProperties *ptp);
  // "Spin" looping (reversed for a spin direction of 0 or less), then
  // "TwisterGrowing" once, in a new clear state.
  void PlayAnimations(void);
  CBody *GetRootBody(void) const;
};

// The base name of a projectile's parameter file, as the twister compares
// it; empty for anything else.
CString twsProjectileKind(CEntity *pen);
