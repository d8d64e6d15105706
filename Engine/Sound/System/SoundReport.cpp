// The sound-system report (sfxInfo), and the reflection of the sound
// system's types and its console function.

#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// Serves both reflection and sfxGetEnvironmentName. The texts are what the report prints; an empty
// one marks an entry that has no name to show.
static constexpr SDeclEnumEntry _adeeSfxEnvironment[] = {
  {SFX_ENV_PADDEDCELL, "SFX_ENV_PADDEDCELL", "Padded cell"},
  {SFX_ENV_GENERIC, "SFX_ENV_GENERIC", "Generic"},
  {SFX_ENV_LIVINGROOM, "SFX_ENV_LIVINGROOM", "Living room"},
  {SFX_ENV_STONEROOM, "SFX_ENV_STONEROOM", "Stone room"},
  {SFX_ENV_BATHROOM, "SFX_ENV_BATHROOM", "Bathroom"},
  {SFX_ENV_AUDITORIUM, "SFX_ENV_AUDITORIUM", "Auditorium"},
  {SFX_ENV_HALLWAY, "SFX_ENV_HALLWAY", "Hallway"},
  {SFX_ENV_ARENA, "SFX_ENV_ARENA", "Arena"},
  {SFX_ENV_STONEHALL, "SFX_ENV_STONEHALL", "Stone hall"},
  {SFX_ENV_QUARRY, "SFX_ENV_QUARRY", "Quarry"},
  {SFX_ENV_MOUNTAINS, "SFX_ENV_MOUNTAINS", "Mountains"},
  {SFX_ENV_PLAIN, "SFX_ENV_PLAIN", "Plain"},
  {SFX_ENV_CAVE, "SFX_ENV_CAVE", "Cave"},
  {SFX_ENV_SEWERPIPE, "SFX_ENV_SEWERPIPE", "Sewer pipe"},
  {SFX_ENV_HANGAR, "SFX_ENV_HANGAR", "Hangar"},
  {SFX_ENV_FOREST, "SFX_ENV_FOREST", "Forest"},
  {SFX_ENV_CITY, "SFX_ENV_CITY", "City"},
  {SFX_ENV_CONCERTHALL, "SFX_ENV_CONCERTHALL", "Concert hall"},
  {SFX_ENV_PARKINGLOT, "SFX_ENV_PARKINGLOT", "Parking lot"},
  {SFX_ENV_UNDERWATER, "SFX_ENV_UNDERWATER", "Underwater"},
  {SFX_ENV_UNDEFINED, "SFX_ENV_UNDEFINED", ""},
  {SFX_MIN_ENVFX, "SFX_MIN_ENVFX", ""},
  {SFX_MAX_ENVFX, "SFX_MAX_ENVFX", ""},
};
static constexpr SDeclEnumEntry _adeeSfxAPI[] = {
  {SFX_API_NULL, "SFX_API_NULL", "none"},
  {SFX_API_OAL, "SFX_API_OAL", "OpenAL"},
  {SFX_API_DSD, "SFX_API_DSD", "DirectSound"},
  {SFX_API_XAD, "SFX_API_XAD", "XAudio2"},
  {SFX_API_SWM, "SFX_API_SWM", ""},
  {SFX_API_DEFAULT, "SFX_API_DEFAULT", ""},
  {SFX_API_CURRENT, "SFX_API_CURRENT", ""},
};
static constexpr SDeclEnumEntry _adeeSfxFormat[] = {
  {SFX_WAVE_NONE, "SFX_WAVE_NONE", ""},
  {SFX_WAVE_PCM, "SFX_WAVE_PCM", "PCM"},
  {SFX_WAVE_ADPCM, "SFX_WAVE_ADPCM", "ADPCM"},
  {SFX_WAVE_XMA2, "SFX_WAVE_XMA2", "XMA2"},
};
// The enum tables above and the console function sfxInfo are registered through this block. A new
// value needs an entry in its table to be known by name.
static constexpr SDeclRecord _adrSoundSystem[] = {
  mdEnum<SfxAPI>("SfxAPI", _adeeSfxAPI),
  mdEnum<SfxFormat>("SfxFormat", _adeeSfxFormat),
  mdEnum<SfxEnvironment>("SfxEnvironment", _adeeSfxEnvironment),
  mdTypedef("SFXHANDLE", "INDEX", 4),
  MD_FUNCTION(0, sfxInfo, "void"),
};
MD_DECLARE_BLOCK("Engine", "Sound/SoundSystem", _adrSoundSystem);

const char *sfxGetEnvironmentName(INDEX iEnvironment) {
  for (const SDeclEnumEntry &dee : _adeeSfxEnvironment) {
    // Entries with empty text are passed over, so a range marker never supplies a name. A number
    // that matches no named entry ends as "undefined". The result points to constant text that the
    // caller must not free.
    if (dee.dee_slValue == iEnvironment && dee.dee_strDisplayText[0] != 0) return dee.dee_strDisplayText;
  }
  return "undefined";
}

// A report line; outside text, never a template.
template<class... Args> static void SfxReportLine(const char *strTemplate, const Args &...args) {
  // The line is formatted first and logged as finished text, so a percent sign in a device name is
  // not taken for a placeholder.
  conLogText(LL_INFO, CString::PrintF(strTemplate, args...));
}

// A volume in percent: times 100.9, truncated, so 0.9 reads 90.
static INDEX SfxVolumePercent(FLOAT fVolume) { return (INDEX)(sfxClampSetting(fVolume, 0.0f, 1.0f) * 100.9f); }

static void SfxReportBuffers(void) {
  INDEX ctPCM = 0, ctOther = 0, ctMono = 0, ctStereo = 0, ctStatic = 0, ctStream = 0;
  DOUBLE dPCMBytes = 0.0, dOtherBytes = 0.0;
  // Buffer numbers start at 1 because 0 means none, so the count itself is the last valid number.
  for (INDEX iBuffer = 1; iBuffer <= sfxGetBufferCount(); iBuffer++) {
    const SfxBuffer &sb = *sfxGetBuffer(iBuffer);
    // A slot without a device buffer is free and is not counted.
    if (sb.sb_pDeviceBuffer == nullptr) continue;
    // Covers the whole ring of a stream: 16 blocks of 4096 bytes are 65536 bytes, shown as 0.06
    // MB. The product is taken in DOUBLE, so large buffers do not overflow it.
    const DOUBLE dBytes = (DOUBLE)sb.sb_swBlockCount * (DOUBLE)sb.sb_slSize;
    const SfxWaveFormat *pwf = sb.sb_pwfFormat;
    // A counted buffer falls once into each of three pairs, so PCM plus other, mono plus stereo
    // and static plus stream give the same total. One without a format record counts as other and
    // as mono.
    if (pwf != nullptr && pwf->wf_uwFormatTag == SFX_WAVE_PCM) {
      ctPCM++;
      dPCMBytes += dBytes;
    } else {
      ctOther++;
      dOtherBytes += dBytes;
    }
    if (pwf == nullptr || pwf->wf_uwChannels < 2) {
      ctMono++;
    } else {
      ctStereo++;
    }
    if (sb.IsStreaming()) {
      ctStream++;
    } else {
      ctStatic++;
    }
  }
  SfxReportLine("* Sound buffers...\n");
  SfxReportLine("PCM: %1 (%2 MB)\n", ctPCM, fmtOption((FLOAT)(dPCMBytes / 1048576.0), ".2f"));
  SfxReportLine("XMA/ADPCM: %1 (%2 MB)\n", ctOther, fmtOption((FLOAT)(dOtherBytes / 1048576.0), ".2f"));
  SfxReportLine("Mono: %1\n", ctMono);
  SfxReportLine("Stereo: %1\n", ctStereo);
  SfxReportLine("Static: %1\n", ctStatic);
  SfxReportLine("Stream: %1\n", ctStream);
  SfxReportLine("\n");
}

static void SfxReportVoices(void) {
  INDEX ctPending = 0, ctActive = 0, ctPlaying = 0;
  // Voice numbers start at 0, unlike buffer numbers.
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    const SfxVoice &sv = *sfxGetVoice(iVoice);
    // The three counts are nested: with a buffer, of those marked as playing, and of those with a
    // device voice. Five voices with buffers, three of them marked and two of these on the device,
    // print 5, 3 and 2.
    if (sv.sv_iBuffer == 0) continue;
    ctPending++;
    if (!(sv.sv_ulFlags & SVF_PLAYING)) continue;
    ctActive++;
    if (sv.sv_pDeviceVoice != nullptr) ctPlaying++;
  }
  SfxReportLine("* Sound sources...\n");
  SfxReportLine("Pending: %1\n", ctPending);
  SfxReportLine("Active: %1\n", ctActive);
  SfxReportLine("Playing: %1\n", ctPlaying);
  SfxReportLine("\n");
}

void sfxPrintInfo(BOOL bShort) {
  // Without a real API there is nothing to list. The short form then prints nothing, the full form
  // one notice.
  if (sfx_iCurrentAPI == SFX_API_NULL) {
    if (!bShort) conInfo("\nUsing dummy SfxWrapper.\n\n");
    return;
  }
  SfxReportLine("\n");
  if (sfx_iCurrentAPI == SFX_API_OAL) {
    SfxReportLine("Sfx API: OpenAL\n");
  } else if (sfx_iCurrentAPI == SFX_API_XAD) {
    SfxReportLine("Sfx API: XAudio2\n");
  } else {
    // The remaining case: any API other than null, OpenAL and XAudio2 is reported under this name.
    SfxReportLine("Sfx API: DirectSound%1\n", sfx_bEmulatedAPI ? " (emulated)" : "");
  }
  // The index is checked against the name list before use; outside it the device line stays empty.
  const BOOL bDevice = sfx_iCurrentDevice >= 0 && sfx_iCurrentDevice < sfx_astrDeviceNames.Count();
  SfxReportLine("Device: %1\n", bDevice ? sfx_astrDeviceNames[sfx_iCurrentDevice].ConstData() : "");
  SfxReportLine("Mixer freq: 44100 Hz\n");
  SfxReportLine("HW voices: %1\n", sfx_ctHardwareVoices);
  // Clamped for display only, the settings themselves stay as they are. The total comes first
  // because it limits the same-sound count: 5 and 30 print as 10 and 10, 100 and 1 as 50 and 2. As
  // the total is at least 10, the second range never turns upside down.
  const INDEX ctMaxSounds = std::clamp<INDEX>(sfx_iMaxActiveSounds, 10, 50);
  const INDEX ctMaxSame = std::clamp<INDEX>(sfx_iMaxActiveSameSounds, 2, ctMaxSounds);
  SfxReportLine("Max sounds: %1 (%2 same)\n", ctMaxSounds, ctMaxSame);
  // The states are tested in the order in which they depend on each other. The current environment
  // is printed only when effects are enabled.
  if (!sfx_bEnvFXInitialized) {
    SfxReportLine("Env FX: not initialized\n");
  } else if (!sfx_bEnvFXSupported) {
    SfxReportLine("Env FX: not supported\n");
  } else if (sfx_bEnvFXEnabled) {
    SfxReportLine("Env FX: enabled\n");
    SfxReportLine("Current environment: %1\n", sfxGetEnvironmentName(sfx_iChosenEnvironment));
  } else {
    SfxReportLine("Env FX: disabled\n");
  }
  SfxReportLine("\n");
  // The short form ends here, before volumes, buffers and voices.
  if (bShort) return;
  SfxReportLine("* Volumes...\n");
  // The doubled percent sign prints as one, since a single one starts a placeholder such as %1.
  SfxReportLine("Master: %1%%\n", SfxVolumePercent(sfx_fMasterVolume));
  SfxReportLine("Effects: %1%%\n", SfxVolumePercent(snd_fEffectsVolume));
  SfxReportLine("Music: %1%%\n", SfxVolumePercent(snd_fMusicVolume));
  SfxReportLine("VoiceComm: %1%%\n", SfxVolumePercent(snd_fVoiceCommVolume));
  SfxReportLine("\n");
  SfxReportBuffers();
  SfxReportVoices();
}

// The console entry takes no arguments and gives the full report.
void sfxInfo(void) { sfxPrintInfo(FALSE); }
