/*
 * Holds a constant table of reverb environments and turns an entry into the values a reverb works
 * with. A caller looks an entry up by its number, checks the answer for null and hands the entry
 * to the conversion. The conversion adds levels while they are still in millibels and only then
 * makes linear gains of them. No state is kept between calls.
 */
#include "Platform/Audio/AudioReverbPresets.h"
#include <algorithm>
#include <cmath>

// The published I3DL2 environment table.
static const SAudioI3DL2Preset aud_aipPresets[AUD_I3DL2_PRESET_COUNT] = {
  {"Padded cell", -1000, -6000, 0.0f, 0.17f, 0.10f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f, 5000.0f},
  {"Generic", -1000, -100, 0.0f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f, 5000.0f},
  {"Living room", -1000, -6000, 0.0f, 0.50f, 0.10f, -1376, 0.003f, -1104, 0.004f, 100.0f, 100.0f, 5000.0f},
  {"Stone room", -1000, -300, 0.0f, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 100.0f, 100.0f, 5000.0f},
  {"Auditorium", -1000, -476, 0.0f, 4.32f, 0.59f, -789, 0.020f, -289, 0.030f, 100.0f, 100.0f, 5000.0f},
  {"Hallway", -1000, -300, 0.0f, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 100.0f, 100.0f, 5000.0f},
  {"Arena", -1000, -698, 0.0f, 7.24f, 0.33f, -1166, 0.020f, 16, 0.030f, 100.0f, 100.0f, 5000.0f},
  {"Stone corridor", -1000, -237, 0.0f, 2.70f, 0.79f, -1214, 0.013f, 395, 0.020f, 100.0f, 100.0f, 5000.0f},
  {"Quarry", -1000, -1000, 0.0f, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100.0f, 100.0f, 5000.0f},
  {"Mountains", -1000, -2500, 0.0f, 1.49f, 0.21f, -2780, 0.300f, -2014, 0.100f, 27.0f, 100.0f, 5000.0f},
  {"Plain", -1000, -2000, 0.0f, 1.49f, 0.50f, -2466, 0.179f, -2514, 0.100f, 21.0f, 100.0f, 5000.0f},
  {"Cave", -1000, 0, 0.0f, 2.91f, 1.30f, -602, 0.015f, -302, 0.022f, 100.0f, 100.0f, 5000.0f},
  {"Sewer pipe", -1000, -1000, 0.0f, 2.81f, 0.14f, 429, 0.014f, 648, 0.021f, 80.0f, 60.0f, 5000.0f},
  {"Hangar", -1000, -1000, 0.0f, 10.05f, 0.23f, -602, 0.020f, 198, 0.030f, 100.0f, 100.0f, 5000.0f},
  {"Forest", -1000, -3300, 0.0f, 1.49f, 0.54f, -2560, 0.162f, -613, 0.088f, 79.0f, 100.0f, 5000.0f},
  {"Concert hall", -1000, -500, 0.0f, 3.92f, 0.70f, -1230, 0.020f, -2, 0.029f, 100.0f, 100.0f, 5000.0f},
  {"Underwater", -1000, -4000, 0.0f, 1.49f, 0.10f, -449, 0.007f, 1700, 0.011f, 100.0f, 100.0f, 5000.0f},
  {"Bathroom", -1000, -1200, 0.0f, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100.0f, 60.0f, 5000.0f},
  {"City", -1000, -800, 0.0f, 1.49f, 0.67f, -2273, 0.007f, -2217, 0.011f, 50.0f, 100.0f, 5000.0f},
  {"Parking lot", -1000, 0, 0.0f, 1.65f, 1.50f, -1363, 0.008f, -1153, 0.012f, 100.0f, 100.0f, 5000.0f},
};

// The pointer leads into the static table, so it stays valid for the whole run and the caller must
// not free it.
const SAudioI3DL2Preset *pltGetI3DL2Preset(INDEX iPreset) {
  if (iPreset < 0 || iPreset >= AUD_I3DL2_PRESET_COUNT) return nullptr;
  return &aud_aipPresets[iPreset];
}

// A level in millibels as a linear gain; -10000 and below are silence.
static FLOAT AudMillibelsToGain(SLONG slMillibels) {
  // This also catches sums below the limit: the quarry's room and reflections give -1000 + -10000
  // = -11000, hence exactly 0 and not a tiny gain.
  if (slMillibels <= -10000) return 0.0f;
  // Amplitude grows tenfold every 2000 mB: -2000 gives 0.1, 0 gives 1, and the cap at 2000 keeps
  // the gain from passing 10.
  return powf(10.0f, (FLOAT)std::min<SLONG>(slMillibels, 2000) / 2000.0f);
}

SAudioReverbParams pltReverbParamsFromI3DL2(const SAudioI3DL2Preset &ip) {
  SAudioReverbParams rp;
  // Reflections and reverb are stated relative to the room level, and adding millibels multiplies
  // gains. Generic's late reverb is -1000 + 200 = -800 mB, a gain of about 0.4.
  rp.rp_fReflectionsGain = AudMillibelsToGain(ip.ip_slRoom + ip.ip_slReflections);
  rp.rp_fReflectionsDelay = ip.ip_fReflectionsDelay;
  rp.rp_fLateGain = AudMillibelsToGain(ip.ip_slRoom + ip.ip_slReverb);
  rp.rp_fLateDelay = ip.ip_fReverbDelay;
  rp.rp_fDecayTime = ip.ip_fDecayTime;
  rp.rp_fDecayHFRatio = ip.ip_fDecayHFRatio;
  // Converted alone, without the room level, which both gains above already contain.
  rp.rp_fRoomHFGain = AudMillibelsToGain(ip.ip_slRoomHF);
  rp.rp_fHFReference = ip.ip_fHFReference;
  rp.rp_fDiffusion = ip.ip_fDiffusion / 100.0f;
  rp.rp_fDensity = ip.ip_fDensity / 100.0f;
  return rp;
}
