// The editor's command for puppet, character and barrier field properties,
// asked by name through the reflection as an editor does: the mesh editor,
// its one argument after those already given.
#include "Debug/Editor/Hooks/MeshEditorCommand.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <gtest/gtest.h>

namespace {

using MeshEditorCommand = GameTypesFixture;

// Each class is found by name, created without its C++ type and asked through the reflection. A
// class that is not declared, or does not offer the function, therefore fails here at run time and
// not when compiling.
TEST_F(MeshEditorCommand, PuppetCharacterAndBarrierPropertiesOpenTheMeshEditor) {
  const char *const astrClasses[] = {
    "CPuppetProperties", "CLeggedPuppetProperties", "CGenericLeggedPuppetProperties", "CLeggedCharacterProperties",
    "CAircraftPuppetProperties", "CAircraftCharacterProperties", "CHovercraftPuppetProperties",
    "CHovercraftCharacterProperties", "CWheeledVehiclePuppetProperties", "CWheeledVehicleCharacterProperties",
    "CTurretPuppetProperties", "CTurretCharacterProperties", "CRollingBallPuppetProperties",
    "CRollingBallCharacterProperties", "CPlayerPuppetProperties", "CVQ1SummonerPuppetProperties",
    "CVQ1CannonStaticProperties", "CVQ1CannonRotatingProperties", "CVQ1VedOziPuppetProperties",
    "CVQ1LavaElementalPuppetProperties", "CVQ1RezaraduPuppetProperties", "CVQ1RezorazLarvaPuppetProperties",
    "CBarrierFieldProperties",
  };
  for (const char *strClass : astrClasses) {
    // Adds the class name to a failure message, since the checks are the same for each class.
    SCOPED_TRACE(strClass);
    CDataType *pdt = mdFindDataTypeByName(strClass);
    ASSERT_NE(pdt, nullptr);
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr);
    // An empty list and one that already holds an argument.
    for (INDEX ctGiven = 0; ctGiven < 2; ctGiven++) {
      // Starts with a wrong command, so the comparison below proves that the call wrote the
      // string.
      CString strCommand = "Command.Stale";
      CVariantList vl;
      if (ctGiven > 0) vl.vl_avnt.Push(CVariant::FromIndex(5));
      CStaticStackArray<CVariant> avnt;
      // Both arguments are pointers to the locals above, which is how the results come back. The
      // locals must outlive the call, and avnt must keep this order: the command first, then the
      // list.
      avnt.Push(CVariant::FromMetaPointer(CMetaPointer(mdTypeOf<CString>(), &strCommand)));
      avnt.Push(CVariant::FromMetaPointer(CMetaPointer(mdTypeOf<CVariantList>(), &vl)));
      CExceptionContext ec;
      const CVariant vnt = vmGenericFunctionCall(ec, mp, "GetExecutionCommand_EDT", &avnt, TRUE);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      EXPECT_EQ(GetVariantInt(vnt), 1);
      EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
      // The call appends and does not replace: with 5 already given the list ends as 5, "Mesh
      // editor", and with nothing given it holds "Mesh editor" alone at index 0.
      ASSERT_EQ(vl.vl_avnt.Count(), 1 + ctGiven);
      if (ctGiven > 0) EXPECT_EQ(GetVariantInt(vl.vl_avnt[0]), 5);
      EXPECT_STREQ(vl.vl_avnt[ctGiven].GetString().ConstData(), "Mesh editor");
    }
    // The object was created from its data type, so it is deleted through the same type.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  }
}

}  // namespace
