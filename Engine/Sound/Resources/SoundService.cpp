/*
 * Starts and stops the sound resources by registering them with the resource system. Stopping
 * undoes the steps of starting in reverse order, except that the WAV file type stays registered,
 * and a static pointer keeps a second start from registering it again.
 */
#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Sound/Resources/SoundFileTypes.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Resources/Voices/VoiceResource.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The arguments of resRegisterFileType in order; start and stop share them so that both calls name
// the same entry.
const char *const _astrSoundBrowse[5] = {"CBaseSound", "Sound", "*.wav;*.mp3;*.ogg", "CBaseSound", "Sound"};
const char *const _astrDefaultSoundClasses[2] = {"CBaseSound", "CStaticSound"};
// Made once: the stock keeps the types for the whole run.
CWAVSoundFileType *_pftWAV = nullptr;

// The registry takes a function returning CResource *, and a function returning CStaticSound *
// does not convert to that type, hence this wrapper.
CResource *CreateDefaultSound(void) { return sndCreateDefaultSound(); }

}  // namespace

void svcStartSound(void) {
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(_astrSoundBrowse[0], _astrSoundBrowse[1], _astrSoundBrowse[2], _astrSoundBrowse[3],
                        _astrSoundBrowse[4]);
  }
  for (const char *strClass : _astrDefaultSoundClasses) {
    resRegisterDefaultResource(IDENT::FromString(strClass), CreateDefaultSound);
  }
  if (_pftWAV == nullptr) {
    _pftWAV = new (mdTypeOf<CWAVSoundFileType>()) CWAVSoundFileType;
    CResourceFileType::Register(_pftWAV);
  }
  sndRegisterVoiceResources();
}

void svcStopSound(void) {
  sndUnregisterVoiceResources();
  for (const char *strClass : _astrDefaultSoundClasses) {
    resUnregisterDefaultResource(IDENT::FromString(strClass), CreateDefaultSound);
  }
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(_astrSoundBrowse[0], _astrSoundBrowse[1], _astrSoundBrowse[2], _astrSoundBrowse[3],
                          _astrSoundBrowse[4]);
  }
}
