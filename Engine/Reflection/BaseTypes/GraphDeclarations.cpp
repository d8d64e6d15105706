// The curves as the reflection sees them: stored in metadata files member by
// member and edited through their virtual operations.

#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each entry pairs the enum value with its identifier as text and a display text, so GCO_MULTIPLY
// is shown as "*".
static constexpr SDeclEnumEntry _adeeCombineOperation[] = {
  {GCO_MIN, "GCO_MIN", "Min"}, {GCO_MAX, "GCO_MAX", "Max"}, {GCO_MULTIPLY, "GCO_MULTIPLY", "*"},
  {GCO_ADD, "GCO_ADD", "+"}, {GCO_SUB, "GCO_SUB", "-"},
};
// The display texts are empty here, unlike those of the combine operations.
static constexpr SDeclEnumEntry _adeeControlPointType[] = {
  {CPT_NONE, "CPT_NONE", ""}, {CPT_VERTICAL, "CPT_VERTICAL", ""},
  {CPT_HORIZONTAL, "CPT_HORIZONTAL", ""}, {CPT_BOTH, "CPT_BOTH", ""},
};

// Only the position has a display name; the ID is declared with its type alone.
static constexpr SDeclMember _admControlPoint[] = {
  MD_MEMBER(CControlPoint, cp_vPos, "Vector2f").Display("Position"),
  MD_MEMBER(CControlPoint, cp_iID, "INDEX"),
};
// Members common to the curve kinds below, which name CGraph as their base and list only what they
// add. The control points are not among them, since the kinds differ in how they hold points.
static constexpr SDeclMember _admGraph[] = {
  MD_MEMBER(CGraph, gr_fStretchY, "FLOAT").Display("Stretch Y"),
  MD_MEMBER(CGraph, gr_fStretchX, "FLOAT").Display("Stretch X"),
  MD_MEMBER(CGraph, gr_ulFlags, "ULONG"),
  MD_MEMBER(CGraph, gr_ctChanges, "INDEX"),
  MD_MEMBER(CGraph, gr_ctControlPointsID, "INDEX"),
  MD_MEMBER(CGraph, gr_fSingleValue, "FLOAT"),
};
// Block index 0 is the point array type, 1 the curve pointer type.
static constexpr SDeclMember _admStepGraph[] = {
  MD_MEMBER(CStepGraph, sg_acpControlPoints, mdByIndex(0)),
  MD_MEMBER(CStepGraph, sg_ctSteps, "INDEX").Display("Count of steps"),
};
// Each point-based kind declares its own array member, but all of them share the array type in
// record 0.
static constexpr SDeclMember _admStepUpGraph[] = {MD_MEMBER(CStepUpGraph, sug_acpControlPoints, mdByIndex(0))};
static constexpr SDeclMember _admStepDownGraph[] = {MD_MEMBER(CStepDownGraph, sdg_acpControlPoints, mdByIndex(0))};
static constexpr SDeclMember _admLinearGraph[] = {
  MD_MEMBER(CLinearGraph, lg_fRepeatFactor, "FLOAT").Display("Repeat factor"),
  MD_MEMBER(CLinearGraph, lg_acpControlPoints, mdByIndex(0)),
};
// The sg_ prefix also occurs in CStepGraph; the two arrays are separate members of separate
// classes.
static constexpr SDeclMember _admSineGraph[] = {MD_MEMBER(CSineGraph, sg_acpControlPoints, mdByIndex(0))};
static constexpr SDeclMember _admRandomGraph[] = {
  MD_MEMBER(CRandomGraph, rg_iRndBase, "INDEX").Display("Random base"),
  MD_MEMBER(CRandomGraph, rg_acpControlPoints, mdByIndex(0)),
};
// The operands are CGraph pointers, so combinations can nest: (a + b) * c is a GCO_MULTIPLY whose
// first graph is a GCO_ADD. MDF_OWNS marks both operands as owned, so one curve object must not be
// placed under two combinations.
static constexpr SDeclMember _admCombineGraph[] = {
  MD_MEMBER(CCombineGraph, cg_gcoOperation, "GraphCombineOperation").Display("Operation"),
  MD_MEMBER(CCombineGraph, cg_pgrFirst, mdByIndex(1)).Display("First graph").Flags(MDF_OWNS),
  MD_MEMBER(CCombineGraph, cg_pgrSecond, mdByIndex(1)).Display("Second graph").Flags(MDF_OWNS),
};
// A single point held by value, so this kind needs no array type.
static constexpr SDeclMember _admValueGraph[] = {MD_MEMBER(CValueGraph, vg_cpControlPoint, "CControlPoint")};

// The two arguments have the same type, so only their order tells the member from the changed
// object.
static constexpr SDeclArgument _adaPostChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}};
// Links by record index: mdPostRead, mdPostChange, then mdGetName. This order differs from that of
// the records, so a renumbered method must be followed here by its number.
static constexpr SDeclTypeLink _adtlGraphMethods[] = {mdByIndex(2), mdByIndex(4), mdByIndex(3)};

// Records 0 to 4 are reached by index, the enums and structs after them by name. Record 0 can
// therefore name CControlPoint before the struct's own record appears.
static constexpr SDeclRecord _adrGraphs[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CControlPoint>", "CControlPoint"),
  mdPointerType(1, "CGraph*", "CGraph"),
  MD_METHOD(2, CGraph, mdPostRead, "void"),
  MD_METHOD(3, CGraph, mdGetName, "CString"),
  MD_METHOD(4, CGraph, mdPostChange, "void", _adaPostChange),
  mdEnum<GraphCombineOperation>("GraphCombineOperation", _adeeCombineOperation),
  mdEnum<ControlPointType>("ControlPointType", _adeeControlPointType),
  mdStruct<CControlPoint>("CControlPoint").Display("Control point").Members(_admControlPoint),
  mdStruct<CGraph>("CGraph").Base("CObject").Members(_admGraph).Methods(_adtlGraphMethods),
  mdStruct<CStepGraph>("CStepGraph").Base("CGraph").Display("Steps").Members(_admStepGraph),
  mdStruct<CStepUpGraph>("CStepUpGraph").Base("CGraph").Display("Step up").Members(_admStepUpGraph),
  mdStruct<CStepDownGraph>("CStepDownGraph").Base("CGraph").Display("Step down").Members(_admStepDownGraph),
  mdStruct<CLinearGraph>("CLinearGraph").Base("CGraph").Display("Linear").Members(_admLinearGraph),
  mdStruct<CSineGraph>("CSineGraph").Base("CGraph").Display("Sine").Members(_admSineGraph),
  mdStruct<CRandomGraph>("CRandomGraph").Base("CGraph").Display("Random").Members(_admRandomGraph),
  mdStruct<CCombineGraph>("CCombineGraph").Base("CGraph").Display("Combine graphs").Members(_admCombineGraph),
  mdStruct<CValueGraph>("CValueGraph").Base("CGraph").Display("Single value").Members(_admValueGraph),
};
MD_DECLARE_BLOCK("Core", "Base/Graphs", _adrGraphs);
