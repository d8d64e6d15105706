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

CMaterialAttributes *phyGetDefaultMaterialAttributes(void) {
  CSyncLock sl(_smDefaultAttributes);
  Ptr<CMaterialAttributes> &pma = DefaultAttributes();
  if (pma.Get() == nullptr) pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  return pma.Get();
}

void phyReleaseDefaultMaterialAttributes(void) {
  Ptr<CMaterialAttributes> pmaOld;
  {
    CSyncLock sl(_smDefaultAttributes);
    pmaOld = std::move(DefaultAttributes());
  }
  // The last reference may go here, outside the lock.
  pmaOld = nullptr;
}

namespace {
constexpr SDeclRecord _adrMaterialAttributes[] = {
  mdStruct<CMaterialAttributes>("CMaterialAttributes").Base("CResource").Display("Material attributes"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/MaterialAttributes", _adrMaterialAttributes);
