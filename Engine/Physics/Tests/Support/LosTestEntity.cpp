/*
 * Declares the test entity to the reflection and lets its instances report that type.
 */
#include "Engine/Physics/Tests/Support/LosTestEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// Only the base is named: lte_vAt and lte_astrTold stay undeclared.
static constexpr SDeclRecord _adrLosTestEntity[] = {
  mdStruct<CLosTestEntity>("CLosTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("PhysicsTest", "LOSTypes", _adrLosTestEntity);
CDataType *CLosTestEntity::mdGetDataType(void) const { return mdTypeOf<CLosTestEntity>(); }
