#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constinit CSyncMutex _smDefaultAttributes;

Ptr<CMaterialAttributes> &DefaultAttributes(void) {
  static Ptr<CMaterialAttributes> s_pma;
  return s_pma;
}

}  // namespace

CDataType *CMaterialAttributes::mdGetDataType(void) const { return mdTypeOf<CMaterialAttributes>(); }

CMaterialAttributes *phyGetDefaultMaterial(void) {
  CSyncLock sl(_smDefaultAttributes);
  Ptr<CMaterialAttributes> &pma = DefaultAttributes();
  if (pma.Get() == nullptr) pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  return pma.Get();
}

void phyReleaseDefaultMaterial(void) {
  Ptr<CMaterialAttributes> pmaOld;
  {
    CSyncLock sl(_smDefaultAttributes);
    pmaOld = std::move(DefaultAttributes());
  }
  // The last reference may go here, outside the lock.
  pmaOld = nullptr;
}

namespace {
constexpr SDeclMember _admMaterialAttributes[] = {
  MD_MEMBER(CMaterialAttributes, ma_fBuoyancyDensity, "FLOAT").Display("Buoyancy density"),
  MD_MEMBER(CMaterialAttributes, ma_fFriction, "FLOAT").Display("Friction"),
  MD_MEMBER(CMaterialAttributes, ma_fRollingFriction, "FLOAT").Display("Rolling friction"),
  MD_MEMBER(CMaterialAttributes, ma_fBounce, "FLOAT").Display("Bounce"),
  MD_MEMBER(CMaterialAttributes, ma_fDampingFactor, "FLOAT").Display("Damping"),
};
constexpr SDeclRecord _adrMaterialAttributes[] = {
  mdStruct<CMaterialAttributes>("CMaterialAttributes")
    .Base("CResource")
    .Display("Material attributes")
    .Members(_admMaterialAttributes),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/MaterialAttributes", _adrMaterialAttributes);
