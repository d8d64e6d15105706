#pragma once
// A vibration effect: how strongly the motors of each kind of device run
// over time. A resource ("*.vfx", read by the metadata file type) shared by
// the channels that play it; a reloaded effect replaces the old object and
// holders follow it at their next use.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Input/Devices/InputDevice.h"

// The data of an effect for one kind of device.
class CBaseVibrationData : public CObject {
public:
  ~CBaseVibrationData() override = default;
  CDataType *mdGetDataType(void) const override;
};

class CGamepadVibrationData : public CBaseVibrationData {
public:
  FLOAT gvd_fDuration = 0.0f;              // seconds
  // Owned curves of the motor strength over the normalised time 0..1.
  CGraph *gvd_pgMotorLow = nullptr;   // the left, low-frequency motor
  CGraph *gvd_pgMotorHigh = nullptr;  // the right, high-frequency motor

  ~CGamepadVibrationData() override;
  CDataType *mdGetDataType(void) const override;
};

// A ".vfx" file's resource. Its device data are owned and made through the
// memory manager charged to their types, as the metadata reader makes them.
class CVibrationFX : public CResource {
public:
  CDynamicContainer<CBaseVibrationData> vfx_cvdDeviceData;  // owned

  CVibrationFX() { vfx_cvdDeviceData.SetAllocationStep(16); }
  ~CVibrationFX() override;
  CDataType *mdGetDataType(void) const override;
  // The first data object that is game-pad data, or null.
  CGamepadVibrationData *GetGamepadData(void) const;
};

// The service "VibrationFX": the file type and its browse entry.
void svcStartVibrationFX(void);
void svcStopVibrationFX(void);

// The motor speeds (0..65535 each) of active vibrations at their times:
// each entry's curves sampled at time / duration (wrapped when looping, ended
// past the duration otherwise; the duration at least 0.01 s), scaled by
// its strength and 65535, summed per motor and clamped.
void vibComputeMotorSpeeds(const CStaticStackArray<SActiveVibration> &aav, ULONG &ulLeft, ULONG &ulRight);
