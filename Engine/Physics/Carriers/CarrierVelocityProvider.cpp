/*
 * Tells how fast a carrier moves, with zero when no usable entity stands behind the provider. The
 * derived class resolves its handle on each call, so it keeps no raw pointer between calls.
 */
#include "Engine/Physics/Carriers/CarrierVelocityProvider.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCarrierVelocityProvider::mdGetDataType(void) const { return mdTypeOf<CCarrierVelocityProvider>(); }

Vector3f CCarrierVelocityProvider::GetVelocity(void) { return Vector3f(0, 0, 0); }

CDataType *CEntityCarrierVelocityProvider::mdGetDataType(void) const {
  return mdTypeOf<CEntityCarrierVelocityProvider>();
}

Vector3f CEntityCarrierVelocityProvider::GetVelocity(void) {
  // A destroyed carrier resolves to null: no stale velocity.
  CBaseEntity *pen = dynamic_cast<CBaseEntity *>(vcvp_henEntity.Get());
  // Also taken when the entity is not a CBaseEntity, since the cast then fails.
  if (pen == nullptr) return Vector3f(0, 0, 0);
  Vector3f v(0, 0, 0);
  pen->GetLinearVelocity(v);
  return v;
}

namespace {

constexpr SDeclMember _admEntityCarrier[] = {
  MD_MEMBER(CEntityCarrierVelocityProvider, vcvp_henEntity, mdByIndex(0)),
};

// The handle record's number 0 is what mdByIndex(0) in the member table refers to.
constexpr SDeclRecord _adrCarriers[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CCarrierVelocityProvider>("CCarrierVelocityProvider"),
  mdStruct<CEntityCarrierVelocityProvider>("CEntityCarrierVelocityProvider")
    .Base("CCarrierVelocityProvider")
    .Members(_admEntityCarrier),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/CarrierVelocity", _adrCarriers);
