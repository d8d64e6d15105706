// The emitter shapes as the reflection sees them: the launch override's
// values, and every kind's members with their labels and stored
// identifiers.

#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Each entry ties a value to its identifier and to the label shown for it. LaunchRotation treats a
// value other than X, Y or Z as the normal override.
constexpr SDeclEnumEntry _adeeLaunchDirOverride[] = {
  {LDO_X, "LDO_X", "X"}, {LDO_Y, "LDO_Y", "Y"}, {LDO_Z, "LDO_Z", "Z"}, {LDO_NORMAL, "LDO_NORMAL", "Normal"},
};
// The settings common to the kinds are listed once here and reach them through Base. The bones
// shape inherits them too, though its placement does not use them.
constexpr SDeclMember _admEmitterShape[] = {
  MD_MEMBER(CEmitterShape, es_ghPivotOffsetX, "CGraphHolder").Display("Pivot offset X"),
  MD_MEMBER(CEmitterShape, es_ghPivotOffsetY, "CGraphHolder").Display("Pivot offset Y"),
  MD_MEMBER(CEmitterShape, es_ghPivotOffsetZ, "CGraphHolder").Display("Pivot offset Z"),
  MD_MEMBER(CEmitterShape, es_ldoLaunchDirOverride, "LaunchDirOverride").Display("Launch dir override").Alias("4"),
  MD_MEMBER(CEmitterShape, es_ghOverrideRatio, "CGraphHolder").Display("Override ratio"),
};
// The aliases 1 and 2 stay clear of the inherited 4. The radius has no randomness member because
// its placement is drawn at random regardless.
constexpr SDeclMember _admSphereEmitterShape[] = {
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosHMin, "CGraphHolder").Display("Pos min H"),
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosHMax, "CGraphHolder").Display("Pos max H"),
  MD_MEMBER(CSphereEmitterShape, ses_fHRandomness, "FLOAT").Display("H randomness").Alias("1"),
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosPMin, "CGraphHolder").Display("Pos min P"),
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosPMax, "CGraphHolder").Display("Pos max P"),
  MD_MEMBER(CSphereEmitterShape, ses_fPRandomness, "FLOAT").Display("P randomness").Alias("2"),
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosRMin, "CGraphHolder").Display("Pos min R"),
  MD_MEMBER(CSphereEmitterShape, ses_ghEmitPosRMax, "CGraphHolder").Display("Pos max R"),
};
// No defaults appear here; they come from the initialisers in the class, where a new cylinder is 5
// high, with radii 2 to 3 and headings 0 to 360.
constexpr SDeclMember _admCylinderEmitterShape[] = {
  MD_MEMBER(CCylinderEmitterShape, ces_ghHeight, "CGraphHolder").Display("Height"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghTopRMin, "CGraphHolder").Display("Top R min"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghTopRMax, "CGraphHolder").Display("Top R max"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghBottomRMin, "CGraphHolder").Display("Bottom R min"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghBottomRMax, "CGraphHolder").Display("Bottom R max"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghHMin, "CGraphHolder").Display("H min"),
  MD_MEMBER(CCylinderEmitterShape, ces_ghHMax, "CGraphHolder").Display("H max"),
};
// Width, height and length run along x, y and z in the placement.
constexpr SDeclMember _admBoxEmitterShape[] = {
  MD_MEMBER(CBoxEmitterShape, bes_ghBoxW, "CGraphHolder").Display("Width"),
  MD_MEMBER(CBoxEmitterShape, bes_ghBoxH, "CGraphHolder").Display("Height"),
  MD_MEMBER(CBoxEmitterShape, bes_ghBoxL, "CGraphHolder").Display("Length"),
};
// The prepared frames are working data in the program-wide list, not a member of the shape, so
// they have no entry.
constexpr SDeclMember _admBonesEmitterShape[] = {
  MD_MEMBER(CBonesEmitterShape, bes_fRandomization, "FLOAT").Display("Randomization ratio").Alias("1"),
};
// Types refer to each other by name: the strings given to Base and to MD_MEMBER must match the
// names declared here. A new kind needs a member table, a record in this list and its own
// mdGetDataType.
constexpr SDeclRecord _adrEmitterShapes[] = {
  mdEnum<LaunchDirOverride>("LaunchDirOverride", _adeeLaunchDirOverride),
  mdStruct<CEmitterShape>("CEmitterShape").Base("CObject").Members(_admEmitterShape),
  mdStruct<CSphereEmitterShape>("CSphereEmitterShape").Base("CEmitterShape").Members(_admSphereEmitterShape),
  mdStruct<CCylinderEmitterShape>("CCylinderEmitterShape").Base("CEmitterShape").Members(_admCylinderEmitterShape),
  mdStruct<CBoxEmitterShape>("CBoxEmitterShape").Base("CEmitterShape").Members(_admBoxEmitterShape),
  mdStruct<CBonesEmitterShape>("CBonesEmitterShape").Base("CEmitterShape").Members(_admBonesEmitterShape),
};
}  // namespace
// The tables above are local to this source file, so this block is what hands them to the
// reflection.
MD_DECLARE_BLOCK("Engine", "Effects/EmitterShapes", _adrEmitterShapes);
