#pragma once
// The platform: a flat solid box on a kinematic body that shuttles with a
// constant velocity for a fixed time, then back for the same time, from
// boot for as long as the world runs. Others stand and ride on it. Clients
// take the server's placement, direction and time left of the leg once,
// then follow by the same velocity and snap when the direction differs.
//
// The leg (6 s at (2, 0, 0)) and the box (5 x 0.3 x 5) are fixed: "Time"
// and "Speed" are stored with the level only, and the primitive gives
// just the body's mass distribution.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CKinematicBody;
class CPrimitiveHull;
class CPrimitiveRenderable;

// One leg of the shuttle and the solid box.
#define PLF_LEG_TIME      6.0f
#define PLF_LEG_SPEED     2.0f
#define PLF_BOX_SIZE_XZ   5.0f
#define PLF_BOX_SIZE_Y    0.3f

class CPlatformProperties : public SBaseProperties {
public:
  COLOR ep_colColor = 0xFFFF0000UL;  // of the drawn box
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);  // the body's mass shape
  FLOAT ep_fTime = 3.0f;
  Vector3f ep_vVelocity = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // A kind outside the shapes is a box; numbers that are not finite take
  // their defaults.
  void mdPostRead(void) override;
  // The default box from (-1, -1, -1) to (1, 1, 1).
  Box3f GetEditorBox(void) override;
  // The three sizes of the primitive.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CPlatformEntity : public SBaseEntity {
public:
  Handle<CKinematicBody> en_hbo;         // owned
  Handle<CPrimitiveHull> en_hhu;         // owned; a child of the body
  Handle<CPrimitiveRenderable> en_hre;   // owned; a child of the body
  FLOAT en_fTime = 3.0f;                 // seconds of one leg
  Vector3f en_vVelocity = Vector3f(0, 0, 0);  // of a leg in the positive direction
  FLOAT en_fSign = -1.0f;                // of the current leg: +1 or -1
  BOOL en_bSynced = FALSE;               // client: the server's state taken over once
  Time en_tmMovementStarted{0};          // of the current leg
  // Replicated.
  QuatVect en_qvNetPlacement = QuatVect::Identity();
  FLOAT en_fNetSign = 0.0f;
  FLOAT en_fFTimeLeft = 0.0f;            // seconds left of the server's leg
  QuatVect en_qvInitPlacement = QuatVect::Identity();  // of the body at boot

  CPlatformEntity() = default;
  CPlatformEntity(const CPlatformEntity &) = delete;
  CPlatformEntity &operator=(const CPlatformEntity &) = delete;
  ~CPlatformEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Values a saved game broke take safe ones.
  void mdPostRead(void) override;

  void OnCreate(CEntityProperties *pep) override;
  // Riders of other entities stay where they are in the world.
  void OnDelete(void) override;
  // The body's; the identity without a body.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  // A mover every client has, as doors and other movers.
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  void PrepareNetSync(void) override;
  // Client: the first update continues the server's leg; a direction that
  // differs snaps to the server's placement and reverses at once.
  void ApplyReceivedState(INDEX iArgument) override;
  // Starts the first leg, along the velocity.
  void OnBoot(void) override;

  // A new leg the other way, for the full time; also called by name, by
  // the scheduled call and by scripts.
  void StartMoving(void);
  // The leg under way, ending after the server's time left.
  void ContinueMoving(void);

private:
  void DeleteParts(void);
  void SetBodyVelocity(void);
};
