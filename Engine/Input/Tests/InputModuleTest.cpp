// The module "Input" declares its console variables, and the acceleration
// switch refreshes the devices when changed.
#include "Engine/Input/InputModule.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Base/Exception.h"
#include "Engine/Core/ConsoleVariables.h"
#include "Engine/Reflection/Bootstrap.h"
#include "Engine/Reflection/DeclareGlobal.h"
#include <gtest/gtest.h>

namespace {

class CRefreshCounter : public CNulInputDevice {
public:
  INDEX rc_ctRefreshes = 0;
  void Refresh(void) override { rc_ctRefreshes++; }
};

TEST(InputModule, DeclaresItsVariablesAndTheAccelerationSwitchRefreshesDevices) {
  mdDeclareBuiltinTypes();
  CExceptionContext ec;
  Input_Startup_t(ec, nullptr);
  ASSERT_FALSE(ec.HasException());
  EXPECT_NE(mdFindGlobal("inp_fMouseSensitivity"), nullptr);
  EXPECT_NE(mdFindGlobal("vsl_fGlobalVibrationStrength"), nullptr);
  const CDeclaredGlobal *pdg = mdFindGlobal("inp_bMouseAcceleration");
  ASSERT_NE(pdg, nullptr);

  CRefreshCounter rc;
  inpAddDevice(&rc);
  cvarRunChangeHandlers(pdg);
  EXPECT_EQ(rc.rc_ctRefreshes, 1);
  inpRemoveDevice(&rc);
}

}  // namespace
