#pragma once
// Voices of the sound system: one playing instance of a buffer each, named
// by index (SFXHANDLE, -1 for none). Feeders start them, channels set their
// volume, pitch, range and placement, and the scheduler decides every
// frame which of them get a device voice. Indices outside the table are
// ignored by every operation.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Sound/System/SoundTypes.h"

// Starts the static buffer on the voice (-1: a free slot; an index past the
// table grows it). The voice, or -1 for a buffer number that names none.
SFXHANDLE sfxPlayBuffer(INDEX iBuffer, ULONG ulVoiceFlags, SFXHANDLE iVoice);
// Starts a stream of the format on the voice with a ring of its own; -1
// when no ring could be made.
SFXHANDLE sfxPlayStream(const SfxWaveFormat *pwf, SLONG slFormatBytes, SLONG slBlockSize, ULONG ulVoiceFlags,
                        SFXHANDLE iVoice);
// Stops the voice and frees its slot (a static voice whose device voice
// still drains keeps the slot until the scheduler finds it done).
void sfxReleaseVoice(SFXHANDLE iVoice);

// Volume as given; without attenuation the sound system applies no
// distance or cone to it.
void sfxSetVoiceVolume(SFXHANDLE iVoice, FLOAT fVolume, BOOL bAttenuate);
void sfxSetVoicePitch(SFXHANDLE iVoice, FLOAT fPitch);
// Hot spot, fall-off, outside-cone volume and cone angles in degrees.
void sfxSetVoiceRange(SFXHANDLE iVoice, FLOAT fHotSpot, FLOAT fFallOff, FLOAT fConeVolume, FLOAT fInnerAngle,
                      FLOAT fOuterAngle);
// Placement relative to the listener; velocity components within -250..250.
void sfxSetVoicePlacement(SFXHANDLE iVoice, const QuatVect &qvPlacement, const Vector3f &vVelocity);

BOOL sfxIsVoicePlaying(SFXHANDLE iVoice);
BOOL sfxIsVoicePaused(SFXHANDLE iVoice);
void sfxPauseVoice(SFXHANDLE iVoice);
void sfxResumeVoice(SFXHANDLE iVoice);
// A playing loop ends at the end of its current pass.
void sfxStopVoiceLooping(SFXHANDLE iVoice);
// How long the voice has played on its list's clock; 0 without one.
Time sfxGetVoicePlayTime(SFXHANDLE iVoice);

// Queues a block on a streaming voice; FALSE when refused (no stream, no
// device voice, more bytes than a block, or the back end's refusal).
BOOL sfxSubmitStreamBlock(SFXHANDLE iVoice, const void *pvData, SLONG slBytes);
// Blocks of the voice's ring; 0 for an invalid voice or buffer.
INDEX sfxGetStreamBlockCount(SFXHANDLE iVoice);
// Blocks of the ring free to fill; 0 for an invalid or static voice. A ring
// whose size the setting no longer gives is made anew (and 0 returned).
INDEX sfxGetFreeStreamBlocks(SFXHANDLE iVoice);
