#pragma once
// CBody: a rigid body, an aspect in its entity's placement tree that carries
// mass, velocities and force accumulators and takes part in the physics step
// of the current world. Its hulls hang below it; joints connect two bodies.
// Three kinds derive from it (BodyKinds.h): dynamic, kinematic and hybrid.
//
//   CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
//   pbo->SetMass(CPrimitiveDesc(PRT_BOX, 2, 4, 6), 12.0f);
//   pbo->Activate();                    // joins the domain's lists, awake
//   pbo->AddForce(Vector3f(0, 100, 0)); // wakes it for the next step
//
// An awake body has ASF_ACTIVE and is listed once in pd_cboActiveBodies of
// the current world's physics domain. Main thread only, except while the
// solver owns the body's island (Solver/SolverContext.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Aspects/Aspect.h"

class CJoint;
class CMechanism;
class CPhysicsDomain;
class CPrimitiveDesc;

// The body bits of as_ulFlags (AspectFlags holds the aspect's own).
enum BodyAspectFlags : ULONG {
  ASF_NOGRAVITY = 0x10000,
  ASF_UNUSED = 0x20000,
  ASF_QUICKSLEEP = 0x40000,             // rests at higher speeds
  ASF_KINEMATIC = 0x80000,              // infinitely heavy to the solver
  ASF_DAMPING = 0x100000,               // damped by the world's damping
  ASF_JUSTSLEPT = 0x200000,             // set when the body falls asleep
  ASF_RANDOMFRICTION = 0x400000,
  ASF_STICKTOFLOOR = 0x800000,
  ASF_ROOTCONTROLSSLEEPING = 0x1000000,  // the mechanism's root part decides
  ASF_FALLPROTECTION = 0x2000000,
  ASF_NOCONTACTNOTIFY = 0x4000000,      // its hulls' owner hears of no contacts
};

// A velocity change whose squared length is at most this (0.00316 m/s or
// rad/s) is no change: it neither stores nor wakes.
constexpr FLOAT PHY_VELOCITY_CHANGE_EPSILON_SQ = 9.9856e-6f;

class CBody : public CAspect {
public:
  CJoint *bo_pjoFirst = nullptr;           // head of the joint list (not owned)
  CMechanism *bo_pmchMechanism = nullptr;  // not owned
  INDEX bo_iMechanismPart = -1;            // 0 is the mechanism's root part
  FLOAT bo_fMass = 1.0f;
  Vector3f bo_vI = Vector3f(1, 1, 1);      // principal moments, body frame
  Vector3f bo_vVelocity = Vector3f(0, 0, 0);     // world space
  Vector3f bo_vAngVelocity = Vector3f(0, 0, 0);  // world space
  Vector3f bo_vForce = Vector3f(0, 0, 0);        // for the next step
  Vector3f bo_vTorque = Vector3f(0, 0, 0);       // for the next step
  INDEX bo_iDof = 6;                       // 6, or 3: translation only
  Time bo_tmLastMove{0};                   // last noticeable motion
  FLOAT bo_fFrictionMultiplier = 1.0f;
  FLOAT bo_fBounceMultiplier = 1.0f;
  FLOAT bo_fGravityMultiplier = 1.0f;
  // Not reflected: the position in the island being solved; -1 until the
  // solver first takes the body.
  INDEX bo_iIslandIndex = -1;
  // Not reflected: the body's place in pd_cboBodiesToSolve during the
  // physics step's solving (-1 or stale otherwise).
  INDEX bo_iToSolve = -1;
  // Not reflected: the domain whose pd_cboBodies holds the body, so that
  // it leaves that domain even when another world is current.
  CPhysicsDomain *bo_ppdDomain = nullptr;
  // Not reflected: the body's number in the order of creation, so that
  // contacts sort alike whatever addresses the bodies got.
  UQUAD bo_uqCreation = 0;

  CBody();
  // Detaches the joints and hulls, leaves the domain and sleeps.
  ~CBody() override;

  // The active bit follows whether the current world's domain lists the
  // body as awake (cleared without a world), then the aspect's re-activation.
  void Reactivate(void) override;
  // Joins pd_cboBodies of the current world's domain once and wakes.
  void Activate(void) override;
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
  Vector3f GetLinearVelocity(void) const override { return bo_vVelocity; }
  Vector3f GetAngularVelocity(void) const override { return bo_vAngVelocity; }
  // Sets ASF_ACTIVE, joins pd_cboActiveBodies and wakes the children
  // (hulls); nothing when already awake.
  void WakeUp(void) override;
  // Clears ASF_ACTIVE, sets ASF_JUSTSLEPT, leaves pd_cboActiveBodies and
  // puts the children to sleep; nothing when not awake.
  void Sleep(void) override;

  // Stores the mass; the kinds take their inertia from the shape.
  virtual void SetMass(const CPrimitiveDesc &pdShape, FLOAT fMass);
  virtual Matrix33f GetInertiaTensor(void) const;
  virtual Matrix33f GetInverseInertiaTensor(void) const;
  virtual FLOAT GetMass(void) const { return bo_fMass; }
  virtual Matrix33f GetInverseMassMatrix(void) const;
  // Stores and wakes unless the change is within the epsilon above.
  virtual void SetLinearVelocity(const Vector3f &v);
  virtual void SetAngularVelocity(const Vector3f &w);
  virtual Vector3f GetTorque(void) const { return bo_vTorque; }
  virtual Vector3f GetForce(void) const { return bo_vForce; }
  virtual void SetTorque(const Vector3f &v);
  virtual void SetForce(const Vector3f &v);
  // Whether the body turns (a hybrid body does not) and whether the solver
  // moves it; both yes here.
  virtual BOOL CanRotate(void) const { return TRUE; }
  virtual BOOL IsSimulated(void) const { return TRUE; }
  virtual void AddTorque(const Vector3f &v);
  virtual void AddForce(const Vector3f &v);

  // An impulse at a point in absolute space acts at once: the velocity
  // gains impulse / mass, the angular velocity the world inverse inertia
  // times the impulse's moment about the body; both through the setters, so
  // the body wakes.
  void ApplyImpulse(const Vector3f &vPosition, const Vector3f &vImpulse);
  // An impulse at a point in absolute space spread over the current step:
  // impulse / step joins the force, its moment about the body the torque,
  // and the body wakes. Without a running step (length 0 or not finite)
  // nothing is added, as there is nothing to spread it over.
  void AddImpulseAtPoint(const Vector3f &vPoint, const Vector3f &vImpulse);
  // A push by an energy (a vector, world space) at a point in absolute
  // space: E is added to the body's kinetic-energy vector 1/2 m |v| v rather
  // than to its momentum, split between the linear and, for a body that
  // turns and a point off its centre, the angular part by the lever. The
  // velocities are written directly and the body wakes. Nothing for a
  // kinematic body, a mass that is not finite and above 0, or |E|^2 < 0.01.
  void ApplyEnergy(const Vector3f &vPosition, const Vector3f &vEnergy);
  // The world-space inverse inertia R I^-1 R^T at the body's placement.
  Matrix33f GetWorldInverseInertiaTensor(void) const;
};

// The physics domain of the current world; null without one.
CPhysicsDomain *phyGetCurrentPhysicsDomain(void);
// A domain about to be deleted: its bodies forget it.
void phyForgetPhysicsDomain(CPhysicsDomain *ppd);
