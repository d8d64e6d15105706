#pragma once
// What a character tool turns into once it is thrown: each kind of creator
// makes one kind of entity (an item, a projectile, a prop, debris). A
// creator belongs to its character tool and goes with it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/Destruction/DFXDebris.h"

class CDataType;
class CEntity;
class CEntityParams;
class CEntityProperties;
class CModelConfiguration;
class CPuppetEntity;

class CToolEntityCreator : public CObject {
public:
  CToolEntityCreator() = default;
  ~CToolEntityCreator() override = default;
  CDataType *mdGetDataType(void) const override;
  // Makes the thrown entity for the owner with the model at the placement,
  // moving at the velocities, of the stretch; its handle, null when it made
  // nothing. A creator of no kind makes nothing.
  virtual Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                                       const QuatVect &qvPlacement, const Vector3f &vLinearVelocity,
                                       const Vector3f &vAngularVelocity, const Vector3f &vStretch);
};

// What a creator is asked to make: where the result goes, the tool's
// model, the placement, the velocities and the stretch.
struct CToolEntityRequest {
  Handle<CEntity> *ter_phenResult = nullptr;
  Ptr<CModelConfiguration> ter_pmcModel;
  QuatVect ter_qvPlacement = QuatVect::Identity();
  Vector3f ter_vLinearVelocity = Vector3f(0, 0, 0);
  Vector3f ter_vAngularVelocity = Vector3f(0, 0, 0);
  Vector3f ter_vStretch = Vector3f(1, 1, 1);
};

// Makes an item from the properties it owns (Game/Items/ItemToolEntityCreator.cpp).
class CBaseItemToolEntityCreator : public CToolEntityCreator {
public:
  CEntityProperties *bitec_pepBaseItemProperties = nullptr;  // owned

  ~CBaseItemToolEntityCreator() override;
  CDataType *mdGetDataType(void) const override;
  // A copy of the item whose first model child stands at the placement,
  // moving, marked as made during play; a null handle without properties.
  virtual void CreateToolEntity(const CToolEntityRequest &ter);
  // CreateToolEntity of the arguments.
  Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                               const QuatVect &qvPlacement, const Vector3f &vLinearVelocity,
                               const Vector3f &vAngularVelocity, const Vector3f &vStretch) override;
};

// Launches a projectile of the parameters.
class CGenericProjectileToolEntityCreator : public CToolEntityCreator {
public:
  Ptr<CEntityParams> gptec_pgppProjectileParams;

  CDataType *mdGetDataType(void) const override;
  // The projectile flies off the way the tool was thrown, as fast, blamed
  // on the owner (when there is one). (Projectiles/ProjectileToolEntityCreator.cpp)
  Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                               const QuatVect &qvPlacement, const Vector3f &vLinearVelocity,
                               const Vector3f &vAngularVelocity, const Vector3f &vStretch) override;
};

// Makes a prop from the properties it owns, of the thrown tool's model
// (Debug/Editor/PropToolEntityCreator.cpp).
class CPropItemToolEntityCreator : public CToolEntityCreator {
public:
  CEntityProperties *pitec_pepPropProperties = nullptr;  // owned

  ~CPropItemToolEntityCreator() override;
  CDataType *mdGetDataType(void) const override;
  // A prop of the properties with the tool's model at the placement,
  // stretched and moving, marked as made during play; the properties keep
  // neither the model nor the placement. A null handle without properties.
  Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                               const QuatVect &qvPlacement, const Vector3f &vLinearVelocity,
                               const Vector3f &vAngularVelocity, const Vector3f &vStretch) override;
};

// Makes debris of the thrown tool's model with these settings
// (Debug/Editor/DebrisToolEntityCreator.cpp).
class CDebrisToolEntityCreator : public CToolEntityCreator {
public:
  FLOAT dtec_fLifeTime = 5.0f;                                // seconds
  BOOL dtec_bExplodeOnTimer = TRUE;
  Ptr<CEffect> dtec_pfxTrail;
  DebrisCollision dtec_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  DebrisToughness dtec_dtDebrisToughness = DT_NEVER_BREAKS;
  FLOAT dtec_fGravityMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Values read from the character's parameters that debris cannot use
  // take safe ones, as the debris properties' do (an unknown collision
  // class collides with nothing, an unknown toughness never breaks, a
  // broken number its default).
  void mdPostRead(void);
  // Debris of the tool's model, launched as thrown (the velocity is the
  // thrower's, in world space), owned by the thrower (it does not collide
  // with it) and stretched alike on every axis by the mean of the stretch.
  // While debugging is allowed and "Puppet tool throw direction" is active,
  // the throw's direction shows as a vector named by its speed.
  Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                               const QuatVect &qvPlacement, const Vector3f &vLinearVelocity,
                               const Vector3f &vAngularVelocity, const Vector3f &vStretch) override;
};
