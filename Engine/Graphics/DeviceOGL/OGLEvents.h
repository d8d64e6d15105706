#pragma once
// The four events of the hardware device, under the names other subsystems
// subscribe to. They carry the device and a small record of the window
// canvas in place of presentation parameters.

#include "Engine/Core/System/GenericCallbackEvent.h"
#include "Engine/Base/Types.h"

class CGfxDevice;

struct SOGLWindowRecord {
  PIX wr_pixWidth = 0;
  PIX wr_pixHeight = 0;
  INDEX wr_ctSamples = 1;
  INDEX wr_iSwapInterval = 0;
};

// After the device is created.
class CGfxD3DEvent_DeviceCreated : public CGenericCallbackEvent {
public:
  CGfxDevice *dc_pgdDevice = nullptr;
  SOGLWindowRecord dc_wrWindow;
  CDataType *mdGetDataType(void) const override;
};
// After every successful reset and every new window canvas.
class CGfxD3DEvent_DeviceReset : public CGenericCallbackEvent {
public:
  SOGLWindowRecord dr_wrWindow;
  CDataType *mdGetDataType(void) const override;
};
// Before the device is released.
class CGfxD3DEvent_PreDeviceDestroy : public CGenericCallbackEvent {
public:
  CDataType *mdGetDataType(void) const override;
};
// Before the window canvas is presented.
class CGfxD3DEvent_PreEndScene : public CGenericCallbackEvent {
public:
  CDataType *mdGetDataType(void) const override;
};
