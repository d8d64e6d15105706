// The log and code guard functions that scripts call by name, called through
// their declared thunks.

#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/ArgumentStack.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The least argument stack a string function needs: string arguments only.
class CStringArgumentStack : public CEmptyArgumentStack {
public:
  std::vector<CString> sas_astrArguments;
  void PushString(const char *str) override { sas_astrArguments.push_back(str); }
  void PushCString(const CString &str) override { sas_astrArguments.push_back(str); }
  CString GetString(INDEX i) override {
    const INDEX ct = (INDEX)sas_astrArguments.size();
    if (i < 0) i += ct;
    return i >= 0 && i < ct ? sas_astrArguments[i] : CString();
  }
};

// Lines logged while it lives, with their levels.

// The declared function of the module "Core" by name, the module declared once.
FFunctionThunk CoreFunction(const char *strName) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  CDeclaredGlobal *pdg = mdFindGlobal(strName);
  if (pdg == nullptr) return nullptr;
  EXPECT_EQ(pdg->dg_pmodModule, modFindModule("Core")) << strName;
  return pdg->GetThunk();
}

}  // namespace

TEST(BaseScriptFunctions, ErrorAndWarningLogTheirTextLiterally) {
  FFunctionThunk pfError = CoreFunction("conErrorF");
  FFunctionThunk pfWarning = CoreFunction("conWarningF");
  ASSERT_NE(pfError, nullptr);
  ASSERT_NE(pfWarning, nullptr);

  CLogLines ll;
  CStringArgumentStack asError;
  asError.PushString("100%1 sure %2\n");
  pfError(asError);
  CStringArgumentStack asWarning;
  asWarning.PushString("%%9 left\n");
  pfWarning(asWarning);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"100%1 sure %2\n", "%%9 left\n"}));
  EXPECT_EQ(ll.Count(LL_ERROR, "100%1 sure %2\n"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "%%9 left\n"), 1);
  EXPECT_EQ(asError.sas_astrArguments.size(), 1u);  // no result pushed
}

TEST(BaseScriptFunctions, ActivateCodeGuardTripsIt) {
  FFunctionThunk pfActivate = CoreFunction("dbgActivateCodeGuard");
  ASSERT_NE(pfActivate, nullptr);
  CLogLines ll;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CStringArgumentStack as;
  pfActivate(as);
  pfActivate(as);  // every call reports
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(ll.Count(LL_ERROR, "Code guard was activated"), 2);
}
