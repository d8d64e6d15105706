/*
 * Describes the record's three fields to the reflection system by member, type name and alias, so
 * a field renamed or retyped in the struct must change here too.
 */
#include "Engine/Effects/Particles/WaterDistorsion.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
constexpr SDeclMember _admWaterDistorsion[] = {
  MD_MEMBER(WaterDistorsion, wd_fStrength, "FLOAT").Alias("1"),
  MD_MEMBER(WaterDistorsion, wd_vSize, "Vector2f").Alias("2"),
  MD_MEMBER(WaterDistorsion, wd_vPoint, "Vector2f").Alias("3"),
};
constexpr SDeclRecord _adrWaterDistorsion[] = {
  mdStruct<WaterDistorsion>("WaterDistorsion").Members(_admWaterDistorsion),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/WaterDistorsion", _adrWaterDistorsion);
