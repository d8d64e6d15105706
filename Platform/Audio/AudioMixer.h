#pragma once
// The system's mixer, as far as voice chat uses it: the lines of a mixer
// device (destinations and the sources that feed them) and the volume and
// on/off controls of a line, with one unsigned value per channel. Every
// operation gives 0 on success and an error code otherwise.
//
// This platform layer has no access to a system mixer: its mixer reports no
// devices. Tests put a mixer of their own in its place.

#include "Engine/Base/Types.h"

// Component types: destinations are 0..7, sources from AMC_SOURCE_FIRST on.
#define AMC_DESTINATION_COUNT 8
#define AMC_SOURCE_FIRST 0x1000
#define AMC_SOURCE_MICROPHONE (AMC_SOURCE_FIRST + 3)

// Error codes of the operations.
#define AMX_ERROR_NODEVICE 2
#define AMX_ERROR_NOTFOUND 1024

struct SAudioMixerLine {
  ULONG aml_ulLineID = 0;
  ULONG aml_ulComponentType = 0;
  INDEX aml_ctChannels = 0;
  INDEX aml_ctSources = 0;   // of a destination: the source lines feeding it
};

enum AudioMixerControlType {
  AMCT_VOLUME = 0,   // unsigned, between the control's bounds
  AMCT_ONOFF = 1,    // 0 or 1
};

struct SAudioMixerControl {
  ULONG amc_ulControlID = 0;
  ULONG amc_ulMinimum = 0;
  ULONG amc_ulMaximum = 0;
};

class IAudioMixer {
public:
  virtual ~IAudioMixer() = default;
  virtual INDEX GetDeviceCount(void) = 0;
  // Opens a device; the line and control operations work on the open one.
  virtual INDEX Open(INDEX iDevice) = 0;
  virtual void Close(void) = 0;
  // The destination line of a component type.
  virtual INDEX GetDestination(ULONG ulComponentType, SAudioMixerLine &amlDestination) = 0;
  // A source line of a destination, by its index there.
  virtual INDEX GetSource(const SAudioMixerLine &amlDestination, INDEX iSource, SAudioMixerLine &amlSource) = 0;
  // The line's control of a type.
  virtual INDEX GetControl(ULONG ulLineID, AudioMixerControlType amct, SAudioMixerControl &amc) = 0;
  // One value per channel.
  virtual INDEX GetValues(const SAudioMixerControl &amc, INDEX ctChannels, ULONG *pulValues) = 0;
  virtual INDEX SetValues(const SAudioMixerControl &amc, INDEX ctChannels, const ULONG *pulValues) = 0;
};

// The system's mixer (null: the platform's own again).
IAudioMixer *pltGetAudioMixer(void);
void pltSetAudioMixer(IAudioMixer *pam);
