// The math functions that scripts and macros call by name, with the
// identifiers 0 to 44 in this order, all through the generic thunks (which
// move vectors, quaternions and placements as values of their declared types).

#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

// Argument lists are shared by functions whose parameters have the same types, names and order.
static constexpr SDeclArgument _adaXYZ[] = {{"FLOAT", "fX"}, {"FLOAT", "fY"}, {"FLOAT", "fZ"}};
static constexpr SDeclArgument _adaHPB[] = {{"FLOAT", "fHeading"}, {"FLOAT", "fPitch"}, {"FLOAT", "fBank"}};
static constexpr SDeclArgument _adaQuatVect[] = {{"Quaternion4f", "q"}, {"Vector3f", "v"}};
static constexpr SDeclArgument _adaX[] = {{"FLOAT", "fX"}};
static constexpr SDeclArgument _adaAB[] = {{"FLOAT", "fA"}, {"FLOAT", "fB"}};
static constexpr SDeclArgument _adaXY[] = {{"FLOAT", "fX"}, {"FLOAT", "fY"}};
// The reverse of _adaXY, for mthATan2F: a call with (1, 0) passes fY = 1 and fX = 0.
static constexpr SDeclArgument _adaYX[] = {{"FLOAT", "fY"}, {"FLOAT", "fX"}};
static constexpr SDeclArgument _adaAngle[] = {{"FLOAT", "fAngle"}};
// The value comes first, then the bounds, low before high.
static constexpr SDeclArgument _adaClamp[] = {{"FLOAT", "fX"}, {"FLOAT", "fLow"}, {"FLOAT", "fHigh"}};
// The base comes first for both mthLogAF and mthPowAF: (2, 8) passes base 2 and x 8.
static constexpr SDeclArgument _adaBaseX[] = {{"FLOAT", "fBase"}, {"FLOAT", "fX"}};
static constexpr SDeclArgument _adaDegrees[] = {{"FLOAT", "fDegrees"}};
static constexpr SDeclArgument _adaRadians[] = {{"FLOAT", "fRadians"}};
// The value precedes the edges, unlike smoothstep in shader languages, which takes it last. All
// parameters are FLOAT, so a swapped order would not show as a type error.
static constexpr SDeclArgument _adaEdges[] = {{"FLOAT", "fX"}, {"FLOAT", "fEdge0"}, {"FLOAT", "fEdge1"}};
static constexpr SDeclArgument _adaRatio[] = {
  {"FLOAT", "fX"}, {"FLOAT", "fLow"}, {"FLOAT", "fHigh"}, {"FLOAT", "fRise"}, {"FLOAT", "fFall"},
};

// Pure functions of their arguments: open to level content.
#define MTH_FLOAT_FUNCTION(iIndex, Function, adaArguments) MD_WORLD_FUNCTION(iIndex, Function, "FLOAT", adaArguments)

// The numbers are the functions' identifiers, so a new function belongs at the end with 45 rather
// than in between. Records written with MD_WORLD_FUNCTION directly are those that do not fit the
// macro above: they return another type than FLOAT, or, like mthRndF, have no argument list.
// Functions with matching parameters, such as mthMaxF and mthClampDnF, share one list.
static constexpr SDeclRecord _adrMathScriptFunctions[] = {
  MD_WORLD_FUNCTION(0, mthVector3f, "Vector3f", _adaXYZ),
  MD_WORLD_FUNCTION(1, mthHPBToQuaternion, "Quaternion4f", _adaHPB),
  MD_WORLD_FUNCTION(2, mthQuatVect, "QuatVect", _adaQuatVect),
  MTH_FLOAT_FUNCTION(3, mthAbsF, _adaX),
  MTH_FLOAT_FUNCTION(4, mthSgnF, _adaX),
  MTH_FLOAT_FUNCTION(5, mthSgnNZF, _adaX),
  MTH_FLOAT_FUNCTION(6, mthStepF, _adaX),
  MTH_FLOAT_FUNCTION(7, mthFloorF, _adaX),
  MTH_FLOAT_FUNCTION(8, mthCeilF, _adaX),
  MTH_FLOAT_FUNCTION(9, mthRoundF, _adaX),
  MTH_FLOAT_FUNCTION(10, mthFracF, _adaX),
  MTH_FLOAT_FUNCTION(11, mthTruncF, _adaX),
  MTH_FLOAT_FUNCTION(12, mthMaxF, _adaAB),
  MTH_FLOAT_FUNCTION(13, mthClampDnF, _adaAB),
  MTH_FLOAT_FUNCTION(14, mthMinF, _adaAB),
  MTH_FLOAT_FUNCTION(15, mthClampUpF, _adaAB),
  MTH_FLOAT_FUNCTION(16, mthFmodF, _adaXY),
  MTH_FLOAT_FUNCTION(17, mthWrapAngle, _adaAngle),
  MTH_FLOAT_FUNCTION(18, mthClampF, _adaClamp),
  MTH_FLOAT_FUNCTION(19, mthSaturateF, _adaX),
  MTH_FLOAT_FUNCTION(20, mthSinF, _adaAngle),
  MTH_FLOAT_FUNCTION(21, mthCosF, _adaAngle),
  MTH_FLOAT_FUNCTION(22, mthTanF, _adaAngle),
  MTH_FLOAT_FUNCTION(23, mthASinF, _adaX),
  MTH_FLOAT_FUNCTION(24, mthACosF, _adaX),
  MTH_FLOAT_FUNCTION(25, mthATanF, _adaX),
  MTH_FLOAT_FUNCTION(26, mthATan2F, _adaYX),
  MTH_FLOAT_FUNCTION(27, mthSqrtF, _adaX),
  MTH_FLOAT_FUNCTION(28, mthSafeSqrtF, _adaX),
  MTH_FLOAT_FUNCTION(29, mthLogEF, _adaX),
  MTH_FLOAT_FUNCTION(30, mthLog10F, _adaX),
  MTH_FLOAT_FUNCTION(31, mthLog2F, _adaX),
  MTH_FLOAT_FUNCTION(32, mthLogAF, _adaBaseX),
  MTH_FLOAT_FUNCTION(33, mthPow2F, _adaX),
  MTH_FLOAT_FUNCTION(34, mthPow10F, _adaX),
  MTH_FLOAT_FUNCTION(35, mthPowEF, _adaX),
  MTH_FLOAT_FUNCTION(36, mthPowAF, _adaBaseX),
  MTH_FLOAT_FUNCTION(37, mthDegToRad, _adaDegrees),
  MTH_FLOAT_FUNCTION(38, mthRadToDeg, _adaRadians),
  MTH_FLOAT_FUNCTION(39, mthStepUpF, _adaEdges),
  MTH_FLOAT_FUNCTION(40, mthStepDownF, _adaEdges),
  MTH_FLOAT_FUNCTION(41, mthSmoothStepF, _adaEdges),
  MD_WORLD_FUNCTION(42, mthRndL, "INDEX"),
  MD_WORLD_FUNCTION(43, mthRndF, "FLOAT"),
  MTH_FLOAT_FUNCTION(44, mthCalcRatioF, _adaRatio),
};
MD_DECLARE_BLOCK("Core", "Base/MathScriptFunctions", _adrMathScriptFunctions);

// A block of its own with its own numbering: index 0 here does not clash with mthVector3f, which
// is 0 in the block above. The declaration still relies on MTH_FLOAT_FUNCTION, so the macro must
// stay defined down to this point.
static constexpr SDeclRecord _adrSolidAngle[] = {
  MTH_FLOAT_FUNCTION(0, mthToSolidAngle, _adaAngle),
};
MD_DECLARE_BLOCK("Core", "Base/MathSolidAngle", _adrSolidAngle);
