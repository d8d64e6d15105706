// Literal arguments write themselves back as the argument reader reads
// them: TRUE/FALSE, numbers (floats with two decimals), quoted strings,
// NULL, This, variable names and the "?" placeholder.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

TEST_F(MacroTest, VariantWriteEveryKindReadsBack) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CObjectActionStatement *pmsa = macNewSegment<CObjectActionStatement>();
  pmsa->ms_idFunction = IDENT("Fire");
  CMacroVariantList &cmv = pmsa->ms_cmvFunctionArguments;
  cmv.Add(macNewSegment<CMacroVariantBOOL>(TRUE));
  cmv.Add(macNewSegment<CMacroVariantBOOL>(FALSE));
  cmv.Add(macNewSegment<CMacroVariantInteger>(-3));
  cmv.Add(macNewSegment<CMacroVariantFloat>(0.5f));
  cmv.Add(macNewSegment<CMacroVariantString>("a\"b"));
  cmv.Add(macNewSegment<CMacroVariantNull>());
  cmv.Add(macNewSegment<CMacroVariantThis>());
  cmv.Add(macNewSegment<CMacroVariantVar>("v"));
  cmv.Add(macNewSegment<CMacroVariantVar>(""));
  cmv.Add(macNewSegment<CMacroVariant>());
  static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock)->mp_cStatements.Add(pmsa);
  const std::string strText = mttText(pmp);
  EXPECT_EQ(strText, "Macro Main ?\n{\n  Action Fire(TRUE,FALSE,-3,0.50,\"a\\\"b\",NULL,This,v,?,?)\n}\n ");
  // Each argument is a string region of the text.
  INDEX ctStringMarkers = 0;
  for (INDEX i = 0; i < pmp->mp_msProgramSource.msrc_cmsmMarkers.Count(); i++) {
    ctStringMarkers += pmp->mp_msProgramSource.msrc_cmsmMarkers[i]->GetKind() == MSMK_STRING;
  }
  EXPECT_EQ(ctStringMarkers, 10);

  CMacroProgram *pmpRead = mttParse(strText.c_str());
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  auto *pmsaRead = dynamic_cast<CObjectActionStatement *>(mttFirstStatement(pmpRead));
  ASSERT_NE(pmsaRead, nullptr);
  const char *astrClasses[] = {"CMacroVariantBOOL", "CMacroVariantBOOL", "CMacroVariantInteger", "CMacroVariantFloat",
                               "CMacroVariantString", "CMacroVariantNull", "CMacroVariantThis", "CMacroVariantVar",
                               "CMacroVariant", "CMacroVariant"};
  ASSERT_EQ(pmsaRead->ms_cmvFunctionArguments.Count(), 10);
  for (INDEX i = 0; i < 10; i++) {
    EXPECT_STREQ(pmsaRead->ms_cmvFunctionArguments[i]->mdGetDataType()->GetNameText(), astrClasses[i]) << i;
  }
  EXPECT_EQ(static_cast<CMacroVariantInteger *>(pmsaRead->ms_cmvFunctionArguments[2])->mv_iValue, -3);
  EXPECT_STREQ(static_cast<CMacroVariantString *>(pmsaRead->ms_cmvFunctionArguments[4])->mv_strValue, "a\"b");
  EXPECT_EQ(mttText(pmpRead), strText);
  mttDelete(pmpRead);
  mttDelete(pmp);
}

}  // namespace
