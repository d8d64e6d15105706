#pragma once
// How fast the thing that carries an effect moves: effects spawned on a
// moving entity keep a provider so that what they emit inherits the
// carrier's linear velocity. Renderables keep it by handle.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"

class CDataType;
class CEntity;

class CCarrierVelocityProvider {
public:
  virtual CDataType *mdGetDataType(void) const;
  virtual ~CCarrierVelocityProvider() = default;
  // The carrier's linear velocity; nothing carries this one.
  virtual Vector3f GetVelocity(void);
};

class CEntityCarrierVelocityProvider : public CCarrierVelocityProvider {
public:
  Handle<CEntity> vcvp_henEntity;  // the carrying entity

  CDataType *mdGetDataType(void) const override;
  // The entity's linear velocity while it lives, else zero.
  Vector3f GetVelocity(void) override;
};
