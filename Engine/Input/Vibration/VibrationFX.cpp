/*
 * Mixes the active vibrations into one speed per gamepad motor, and gives the effect resource its
 * cleanup, file type and reflection data. The mixer takes the gamepad data of each effect, samples
 * both graphs at the normalised time and adds up the scaled amounts. The reflection tables mark
 * the device data and graphs as owned, in step with the destructors that delete them.
 */
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CBaseVibrationData::mdGetDataType(void) const { return mdTypeOf<CBaseVibrationData>(); }
CDataType *CGamepadVibrationData::mdGetDataType(void) const { return mdTypeOf<CGamepadVibrationData>(); }
CDataType *CVibrationFX::mdGetDataType(void) const { return mdTypeOf<CVibrationFX>(); }

CGamepadVibrationData::~CGamepadVibrationData() {
  grDeleteGraph(gvd_pgMotorLow);
  grDeleteGraph(gvd_pgMotorHigh);
}

CVibrationFX::~CVibrationFX() {
  // The container holds plain pointers, so the objects must be deleted before the list is cleared.
  for (INDEX i = 0; i < vfx_cvdDeviceData.Count(); i++) obDeleteObject(vfx_cvdDeviceData[i]);
  vfx_cvdDeviceData.Clear();
}

// The resource is read and written by the metadata file type as any
// reflected resource is; its browse entry names it.
#define VFX_BROWSE_ENTRY "CVibrationFX", "Vibration FX", "*.vfx", "CVibrationFX", "Vibration effect"
void svcStartVibrationFX(void) { resRegisterFileType(VFX_BROWSE_ENTRY); }
void svcStopVibrationFX(void) { resUnregisterFileType(VFX_BROWSE_ENTRY); }

// The result still belongs to the effect. Null entries are passed over, as dynamic_cast yields
// null for them.
CGamepadVibrationData *CVibrationFX::GetGamepadData(void) const {
  for (INDEX i = 0; i < vfx_cvdDeviceData.Count(); i++) {
    CGamepadVibrationData *pgvd = dynamic_cast<CGamepadVibrationData *>(vfx_cvdDeviceData[i]);
    if (pgvd != nullptr) return pgvd;
  }
  return nullptr;
}

// Cuts off the fraction: 0.5 * 1.0 * 65535 = 32767.5 becomes 32767. Clamping comes before the cast
// to keep it in range, and a negative product gives 0.
static SLONG MotorAmount(FLOAT fStrength, FLOAT fCurve) {
  const DOUBLE d = std::trunc((DOUBLE)fStrength * (DOUBLE)fCurve * 65535.0);
  return (SLONG)std::clamp(d, 0.0, 65535.0);
}

void vibComputeMotorSpeeds(const CStaticStackArray<SActiveVibration> &aav, ULONG &ulLeft, ULONG &ulRight) {
  // Summed wide and clamped only at the end: two amounts of 40000 give 65535.
  SQUAD sqLeft = 0, sqRight = 0;
  for (INDEX i = 0; i < aav.Count(); i++) {
    const SActiveVibration &av = aav[i];
    // Reading the pointer follows a reloaded effect to its new version.
    CVibrationFX *pvfx = av.av_pvfx;
    if (pvfx == nullptr) continue;
    const CGamepadVibrationData *pgvd = pvfx->GetGamepadData();
    if (pgvd == nullptr) continue;
    // The lower bound keeps the default duration of 0 from dividing by zero.
    const FLOAT fDuration = std::max(pgvd->gvd_fDuration, 0.01f);
    if (av.av_fTime > fDuration && !av.av_bLooping) continue;
    FLOAT fU = av.av_fTime / fDuration;
    // Keeps the fraction: 2.5 s into a 2 s effect is 1.25, sampled at 0.25.
    if (av.av_bLooping) fU -= std::floor(fU);
    const FLOAT fLeft = pgvd->gvd_pgMotorLow != nullptr ? pgvd->gvd_pgMotorLow->Evaluate(fU) : 0.0f;
    const FLOAT fRight = pgvd->gvd_pgMotorHigh != nullptr ? pgvd->gvd_pgMotorHigh->Evaluate(fU) : 0.0f;
    sqLeft += MotorAmount(av.av_fStrength, fLeft);
    sqRight += MotorAmount(av.av_fStrength, fRight);
  }
  ulLeft = (ULONG)std::clamp<SQUAD>(sqLeft, 0, 65535);
  ulRight = (ULONG)std::clamp<SQUAD>(sqRight, 0, 65535);
}

static constexpr SDeclMember _admGamepadVibrationData[] = {
  MD_MEMBER(CGamepadVibrationData, gvd_fDuration, "FLOAT").Display("Duration"),
  MD_MEMBER(CGamepadVibrationData, gvd_pgMotorLow, "CGraph*").Display("Low frequency motor").Flags(MDF_OWNS),
  MD_MEMBER(CGamepadVibrationData, gvd_pgMotorHigh, "CGraph*").Display("High frequency motor").Flags(MDF_OWNS),
};
static constexpr SDeclMember _admVibrationFX[] = {
  MD_MEMBER(CVibrationFX, vfx_cvdDeviceData, mdByIndex(0)).Display("Device data").Flags(MDF_OWNS),
};
// The container record carries the index 0 that _admVibrationFX names through mdByIndex(0); the
// two must agree.
static constexpr SDeclRecord _adrVibrationFX[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CBaseVibrationData>", "CBaseVibrationData"),
  mdStruct<CBaseVibrationData>("CBaseVibrationData").Base("CObject"),
  mdStruct<CGamepadVibrationData>("CGamepadVibrationData").Base("CBaseVibrationData").Members(_admGamepadVibrationData),
  mdStruct<CVibrationFX>("CVibrationFX").Base("CResource").Display("Vibration effect").Members(_admVibrationFX),
};
MD_DECLARE_BLOCK("Input", "Input/VibrationFX", _adrVibrationFX);
