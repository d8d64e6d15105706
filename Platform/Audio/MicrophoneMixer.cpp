/*
 * Finds the microphone line of the first mixer device and sets its volume and its on/off control.
 * The constructor opens the device and searches once; the line found is kept for later calls. Both
 * setters go through one routine that fetches the control, works out a value and writes it to
 * every channel. If opening or searching failed, the setters return FALSE.
 */
#include "Platform/Audio/MicrophoneMixer.h"
#include "Engine/Base/Log/Log.h"
#include <vector>

CMicrophoneMixer::CMicrophoneMixer(IAudioMixer *pam) : mm_pam(pam) {
  // No mixer or no device is not reported as an error; the object simply stays closed.
  if (mm_pam == nullptr || mm_pam->GetDeviceCount() <= 0) return;
  if (mm_pam->Open(0) != 0) {
    conReportOnce(LL_ERROR, "Error opening mixer. Will not be able to control microphone.\n");
    return;
  }
  mm_bOpen = TRUE;
  FindMicrophone();
}

CMicrophoneMixer::~CMicrophoneMixer() {
  // Closes only what the constructor opened. The mixer object itself is not deleted here.
  if (mm_bOpen) mm_pam->Close();
}

void CMicrophoneMixer::FindMicrophone(void) {
  for (ULONG ulType = 0; ulType < AMC_DESTINATION_COUNT; ulType++) {
    SAudioMixerLine amlDestination;
    // A destination or source that cannot be read is passed over, so one failure does not end the
    // search. The first microphone found is taken.
    if (mm_pam->GetDestination(ulType, amlDestination) != 0) continue;
    for (INDEX iSource = 0; iSource < amlDestination.aml_ctSources; iSource++) {
      SAudioMixerLine amlSource;
      if (mm_pam->GetSource(amlDestination, iSource, amlSource) != 0) continue;
      if (amlSource.aml_ulComponentType != AMC_SOURCE_MICROPHONE) continue;
      mm_amlMicrophone = amlSource;
      mm_bFound = TRUE;
      return;
    }
  }
  conReportOnce(LL_ERROR,
                "Error getting mixer source line info for microphone. Will not be able to control microphone.\n");
}

BOOL CMicrophoneMixer::SetControl(AudioMixerControlType amct, DOUBLE dValue) {
  if (!mm_bOpen || !mm_bFound) return FALSE;
  SAudioMixerControl amc;
  INDEX iError = mm_pam->GetControl(mm_amlMicrophone.aml_ulLineID, amct, amc);
  if (iError != 0) {
    conReportOnce(LL_ERROR, "Error getting microphone line controls (%1). Will not be able to control microphone.\n",
                  iError);
    return FALSE;
  }
  // A line reports at least one channel; the values follow its count.
  const INDEX ctChannels = mm_amlMicrophone.aml_ctChannels > 0 ? mm_amlMicrophone.aml_ctChannels : 1;
  std::vector<ULONG> aulValues((size_t)ctChannels, 0);
  // The values read are all overwritten below, but a failed read ends the call before anything is
  // written.
  iError = mm_pam->GetValues(amc, ctChannels, aulValues.data());
  if (iError != 0) {
    conReportOnce(LL_ERROR,
                  "Error getting microphone control details (%1). Will not be able to control microphone.\n", iError);
    return FALSE;
  }
  ULONG ulValue = dValue != 0.0 ? 1 : 0;
  if (amct == AMCT_VOLUME) {
    // Both bounds become doubles before subtracting, which avoids unsigned wraparound. With bounds
    // 0 and 65535, a fraction of 0.5 gives 32767.5, cut to 32767.
    const DOUBLE dRange = (DOUBLE)amc.amc_ulMaximum - (DOUBLE)amc.amc_ulMinimum;
    ulValue = (ULONG)((DOUBLE)amc.amc_ulMinimum + dRange * dValue);
  }
  for (ULONG &ul : aulValues) ul = ulValue;
  iError = mm_pam->SetValues(amc, ctChannels, aulValues.data());
  if (iError != 0) {
    conReportOnce(LL_ERROR,
                  "Error setting microphone control details (%1). Will not be able to control microphone.\n", iError);
    return FALSE;
  }
  return TRUE;
}

BOOL CMicrophoneMixer::SetVolume(FLOAT fFraction) {
  // Outside 0..1 (or not a number) the value would leave the bounds.
  DOUBLE dFraction = fFraction >= 0.0f ? (DOUBLE)fFraction : 0.0;
  if (dFraction > 1.0) dFraction = 1.0;
  return SetControl(AMCT_VOLUME, dFraction);
}

BOOL CMicrophoneMixer::SetBoost(BOOL bBoost) { return SetControl(AMCT_ONOFF, bBoost ? 1.0 : 0.0); }
