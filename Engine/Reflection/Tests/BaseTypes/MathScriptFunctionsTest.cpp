// The declared records of the math functions that scripts call, with their
// identifiers, called through their thunks.

#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/ArgumentStack.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Arguments stay on the stack after a call and results are appended behind them. Floats and
// integers go to separate arrays, so a float's position counts floats alone.
class CFloatArgumentStack : public CEmptyArgumentStack {
public:
  std::vector<FLOAT> fas_af;
  std::vector<INDEX> fas_ai;
  void PushFLOAT(FLOAT f) override { fas_af.push_back(f); }
  void PushINDEX(INDEX i) override { fas_ai.push_back(i); }
  // A position outside the array, negative ones included, reads as 0.
  FLOAT GetFLOAT(INDEX i) override { return i >= 0 && i < (INDEX)fas_af.size() ? fas_af[i] : 0.0f; }
};

// The module is declared when it is not found yet; later calls find it and do not declare it
// again.
CDeclaredGlobal *CoreGlobal(const char *strName) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  return mdFindGlobal(strName);
}

}  // namespace

TEST(MathScriptFunctions, DeclaredInOrderWithTheirThunks) {
  const char *astrNames[] = {
    "mthVector3f", "mthHPBToQuaternion", "mthQuatVect", "mthAbsF", "mthSgnF", "mthSgnNZF", "mthStepF",
    "mthFloorF", "mthCeilF", "mthRoundF", "mthFracF", "mthTruncF", "mthMaxF", "mthClampDnF", "mthMinF",
    "mthClampUpF", "mthFmodF", "mthWrapAngle", "mthClampF", "mthSaturateF", "mthSinF", "mthCosF", "mthTanF",
    "mthASinF", "mthACosF", "mthATanF", "mthATan2F", "mthSqrtF", "mthSafeSqrtF", "mthLogEF", "mthLog10F",
    "mthLog2F", "mthLogAF", "mthPow2F", "mthPow10F", "mthPowEF", "mthPowAF", "mthDegToRad", "mthRadToDeg",
    "mthStepUpF", "mthStepDownF", "mthSmoothStepF", "mthRndL", "mthRndF", "mthCalcRatioF", "mthToSolidAngle",
  };
  for (const char *strName : astrNames) {
    CDeclaredGlobal *pdg = CoreGlobal(strName);
    ASSERT_NE(pdg, nullptr) << strName;
    EXPECT_NE(pdg->GetThunk(), nullptr) << strName;
  }

  // Both functions read positions 0 and 1, which still hold 2 and 7: the maximum, 7, lands at
  // position 2, and 2 clamped to at most 7, which is 2, at position 3.
  CFloatArgumentStack as;
  as.PushFLOAT(2.0f);
  as.PushFLOAT(7.0f);
  CoreGlobal("mthMaxF")->GetThunk()(as);
  CoreGlobal("mthClampUpF")->GetThunk()(as);
  ASSERT_EQ(as.fas_af.size(), 4u);
  EXPECT_EQ(as.fas_af[2], 7.0f);
  EXPECT_EQ(as.fas_af[3], 2.0f);

  CFloatArgumentStack asLog;
  asLog.PushFLOAT(8.0f);
  CoreGlobal("mthLog2F")->GetThunk()(asLog);
  // The argument 8 is still at the front, so the result is the last element: 2 to the power 3 is
  // 8.
  EXPECT_FLOAT_EQ(asLog.fas_af.back(), 3.0f);

  // A fixed seed makes the draw repeatable, so one exact value can be expected.
  mthSetRandomSeed(1, 0);
  CFloatArgumentStack asRandom;
  CoreGlobal("mthRndL")->GetThunk()(asRandom);
  ASSERT_EQ(asRandom.fas_ai.size(), 1u);
  EXPECT_EQ((ULONG)asRandom.fas_ai[0], 0x48C27395UL);
}
