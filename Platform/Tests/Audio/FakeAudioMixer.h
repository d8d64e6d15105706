/*
 * Stands in for the system mixer behind IAudioMixer, so that tests run without sound hardware. The
 * caller walks from destination to source to control by the ids handed out here, then reads or
 * writes that control's values. Error fields are looked at before any state changes, so a failing
 * call leaves the fake as it was. The EXPECT checks inside mark the running test as failed but let
 * the call go on.
 */
#pragma once
// A system mixer made up for tests: mixer 0 with a speaker destination
// (type 4) fed by a line-in, and a recording destination (type 7) fed by a
// CD line and the microphone, whose volume and on/off controls keep the
// values set per channel. Knobs make each step fail.
//
//   CFakeAudioMixer fam;
//   CMicrophoneMixer mm(&fam);     // or pltSetAudioMixer(&fam)

#include "Platform/Audio/AudioMixer.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

// Lies outside the computed ids of the other sources, which are 40, 70 and, without a microphone,
// 71.
#define MMT_MIC_LINE 77
#define MMT_MIC_VOLUME 5
#define MMT_MIC_SWITCH 6

class CFakeAudioMixer : public IAudioMixer {
public:
  INDEX fam_ctDevices = 1;
  INDEX fam_iOpenError = 0;
  BOOL fam_bMicrophone = TRUE;
  INDEX fam_iControlError = 0;
  INDEX fam_iGetError = 0;
  INDEX fam_iSetError = 0;
  INDEX fam_ctChannels = 2;
  BOOL fam_bOpen = FALSE;
  INDEX fam_ctCloses = 0;
  std::vector<ULONG> fam_aulDestinationsAsked;
  // An entry appears at the first successful read or write of its control, so an empty map means
  // neither happened.
  std::map<ULONG, std::vector<ULONG>> fam_mValues;   // by control

  INDEX GetDeviceCount(void) override { return fam_ctDevices; }
  INDEX Open(INDEX iDevice) override {
    EXPECT_EQ(iDevice, 0);
    // Leaves before fam_bOpen is set: a failed open needs no Close.
    if (fam_iOpenError != 0) return fam_iOpenError;
    fam_bOpen = TRUE;
    return 0;
  }
  void Close(void) override {
    fam_bOpen = FALSE;
    fam_ctCloses++;
  }
  INDEX GetDestination(ULONG ulType, SAudioMixerLine &aml) override {
    fam_aulDestinationsAsked.push_back(ulType);
    if (ulType != 4 && ulType != 7) return AMX_ERROR_NOTFOUND;
    aml.aml_ulLineID = ulType;
    aml.aml_ulComponentType = ulType;
    aml.aml_ctSources = ulType == 4 ? 1 : 2;
    return 0;
  }
  INDEX GetSource(const SAudioMixerLine &amlDestination, INDEX iSource, SAudioMixerLine &aml) override {
    aml.aml_ctChannels = fam_ctChannels;
    // Destination 7, source 0 gives 70; source 1 is replaced below by the microphone's id.
    aml.aml_ulLineID = amlDestination.aml_ulLineID * 10 + (ULONG)iSource;
    aml.aml_ulComponentType = AMC_SOURCE_FIRST + 5;
    if (amlDestination.aml_ulLineID == 7 && iSource == 1 && fam_bMicrophone) {
      aml.aml_ulLineID = MMT_MIC_LINE;
      aml.aml_ulComponentType = AMC_SOURCE_MICROPHONE;
    }
    return 0;
  }
  INDEX GetControl(ULONG ulLineID, AudioMixerControlType amct, SAudioMixerControl &amc) override {
    EXPECT_EQ(ulLineID, (ULONG)MMT_MIC_LINE);
    if (fam_iControlError != 0) return fam_iControlError;
    amc.amc_ulControlID = amct == AMCT_VOLUME ? MMT_MIC_VOLUME : MMT_MIC_SWITCH;
    amc.amc_ulMinimum = 0;
    amc.amc_ulMaximum = amct == AMCT_VOLUME ? 65535 : 1;
    return 0;
  }
  INDEX GetValues(const SAudioMixerControl &amc, INDEX ctChannels, ULONG *pulValues) override {
    if (fam_iGetError != 0) return fam_iGetError;
    EXPECT_EQ(ctChannels, fam_ctChannels);
    std::vector<ULONG> &aul = fam_mValues[amc.amc_ulControlID];
    // Channels not written yet read as 9, a mark that tests can tell from a level that was set.
    aul.resize((size_t)ctChannels, 9);
    for (INDEX i = 0; i < ctChannels; i++) pulValues[i] = aul[(size_t)i];
    return 0;
  }
  INDEX SetValues(const SAudioMixerControl &amc, INDEX ctChannels, const ULONG *pulValues) override {
    if (fam_iSetError != 0) return fam_iSetError;
    fam_mValues[amc.amc_ulControlID].assign(pulValues, pulValues + ctChannels);
    return 0;
  }
};
