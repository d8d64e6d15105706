#pragma once
// The one GL device that the GL tests share: the real SDL window layer (the
// offscreen driver, set by the test's environment) with the main window made
// by the application's own start-up on API 1.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <string>

class COGLTestEnvironment {
public:
  // Brings the main window and the device up once; FALSE (with the reason)
  // when the device cannot start here.
  static BOOL Start(std::string &strWhy);
  static void Stop(void);
  // The current device as the GL device, or null.
  static CGfxDeviceOGL *Device(void);
};
