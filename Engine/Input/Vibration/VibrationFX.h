#pragma once
// A vibration effect: how strongly the motors of each kind of device run
// over time. Shared by the channels that play it (counted references); a
// reloaded effect replaces the old object and holders follow it at their
// next use.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Devices/InputDevice.h"

// The data of an effect for one kind of device.
// Device data come from the memory manager, as the effect's owning list
// deletes them through it.
class CBaseVibrationData : public CMemoryObject {
public:
  virtual ~CBaseVibrationData() = default;
};

class CGamepadVibrationData : public CBaseVibrationData {
public:
  FLOAT gvd_fDuration = 0.0f;              // seconds
  // Owned curves of the motor strength over the normalised time 0..1.
  CGraph *gvd_pgMotorLow = nullptr;   // the left, low-frequency motor
  CGraph *gvd_pgMotorHigh = nullptr;  // the right, high-frequency motor

  ~CGamepadVibrationData() override;
};

class CVibrationFX : public CSmartObject {
public:
  CDynamicContainer<CBaseVibrationData, true> vfx_cvdDeviceData;

  CDataType *mdGetDataType(void) const override { return nullptr; }
  // Nobody plays it any more: it goes.
  void OnLastReferenceReleased(void) override { smoDeleteObject(this); }
  // The first data object that is game-pad data, or null.
  CGamepadVibrationData *GetGamepadData(void) const;
};

// The motor speeds (0..65535 each) of active vibrations at their times:
// each entry's curves sampled at time / duration (wrapped when looping, ended
// past the duration otherwise; the duration at least 0.01 s), scaled by
// its strength and 65535, summed per motor and clamped.
void vibComputeMotorSpeeds(const CStaticStackArray<SActiveVibration> &aav, ULONG &ulLeft, ULONG &ulRight);
