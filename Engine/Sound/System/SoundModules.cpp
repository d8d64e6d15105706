#include "Engine/Sound/System/SoundModules.h"
#include "Engine/Sound/Resources/SoundFileTypes.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

#define CODEC_VORBIS_MODULE "CodecAudio_Vorbis"

// "SfxXAD" lives with its back end (Engine/Sound/Backend/).

// The file type lives as long as the process: linked-in modules never unload.
static CVorbisFileType *_pftVorbis = nullptr;

void CodecAudio_Vorbis_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  // The module's types are declared once per process; the pending console
  // assignments follow.
  if (modFindModule(CODEC_VORBIS_MODULE) == nullptr) mdDeclareModule(CODEC_VORBIS_MODULE);
  else cvarApplyPendingAssignments();
  modAddBeacon(prfModule);
  if (_pftVorbis == nullptr) {
    _pftVorbis = new (mdTypeOf<CVorbisFileType>()) CVorbisFileType;
    CResourceFileType::Register(_pftVorbis);
  }
}
