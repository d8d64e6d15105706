// Holders of a value or a curve as the reflection sees them: the value and
// the owned curve, stored member by member.

#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admGraphHolder[] = {
  MD_MEMBER(CGraphHolder, gh_fValue, "FLOAT").Display("Single value"),
  MD_MEMBER(CGraphHolder, gh_pgrGraph, "CGraph*").Display("Graph").Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrGraphHolder[] = {
  mdStruct<CGraphHolder>("CGraphHolder").Members(_admGraphHolder),
};
MD_DECLARE_BLOCK("Core", "Base/GraphHolder", _adrGraphHolder);
