// The module "Input" declares its console variables, and the acceleration
// switch refreshes the devices when changed.
#include "Engine/Input/InputModule.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <gtest/gtest.h>

namespace {

// Built on the null device, so only the call under test needs a body.
class CRefreshCounter : public CNulInputDevice {
public:
  INDEX rc_ctRefreshes = 0;
  void Refresh(void) override { rc_ctRefreshes++; }
};

TEST(InputModule, DeclaresItsVariablesAndTheAccelerationSwitchRefreshesDevices) {
  mdDeclareBuiltinTypes();
  CExceptionContext ec;
  // Failure comes back through ec, and the lookups below make sense only if the start succeeded.
  Input_Startup_t(ec, nullptr);
  ASSERT_FALSE(ec.HasException());
  EXPECT_NE(mdFindGlobal("inp_fMouseSensitivity"), nullptr);
  EXPECT_NE(mdFindGlobal("vsl_fGlobalVibrationStrength"), nullptr);
  const CDeclaredGlobal *pdg = mdFindGlobal("inp_bMouseAcceleration");
  ASSERT_NE(pdg, nullptr);

  CRefreshCounter rc;
  inpRegisterDevice(&rc);
  // Runs the handlers without changing the variable. The counter has to be in the device list by
  // now, because the handler reaches devices through that list.
  cvarRunChangeHandlers(pdg);
  EXPECT_EQ(rc.rc_ctRefreshes, 1);
  // rc is local, so it must leave the global list before the test ends.
  inpUnregisterDevice(&rc);
}

}  // namespace

#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Input/Bindings/InputBindings.h"

namespace {

TEST(InputModule, DeclaresTheSavedFormOfBindingMaps) {
  mdDeclareBuiltinTypes();
  CExceptionContext ec;
  Input_Startup_t(ec, nullptr);
  CDataType *pdt = mdFindDataTypeByName("CInputBindings");
  ASSERT_NE(pdt, nullptr);
  // The kind is checked before the downcast, since static_cast does no check of its own.
  ASSERT_EQ(pdt->dt_slKind, DTK_STRUCT);
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
  ASSERT_EQ(pdts->dtst_ctMembers, 2);
  // Ties the declared offset to the real layout: moving ip_pibi in the class without updating its
  // declaration fails here.
  EXPECT_EQ(pdts->dtst_astmMembers[1].stm_slOffset, (SLONG)offsetof(CInputBindings, ip_pibi));
  const CDataType_Struct *pdtsBinding = static_cast<CDataType_Struct *>(mdFindDataTypeByName("CInputCommandBinding"));
  ASSERT_NE(pdtsBinding, nullptr);
  EXPECT_EQ(pdtsBinding->dtst_ctMembers, 5);
  // The fourth of the five members is declared but flagged to be left out of saved data.
  EXPECT_NE(pdtsBinding->dtst_astmMembers[3].stm_ulFlags & MDF_NOTSAVED, 0u);
  // Template types are found under their full text, argument included.
  EXPECT_NE(mdFindDataTypeByName("CStaticStackArray<CInputCommandComboBinding>"), nullptr);
}

}  // namespace
