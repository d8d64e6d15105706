#include "Engine/Graphics/CodecTheoraModule.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/Movies/TheoraFileType.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

#define CODEC_THEORA_MODULE "CodecVideo_Theora"

// The file type lives as long as the process: linked-in modules never unload.
static CTheoraFileType *_pftTheora = nullptr;

void CodecVideo_Theora_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  // The types (CTheoraMovieFeeder, CTheoraMovie) belong to the module and
  // are declared once per process; the pending console assignments follow.
  if (modFindModule(CODEC_THEORA_MODULE) == nullptr) mdDeclareModule(CODEC_THEORA_MODULE);
  else cvarApplyPendingAssignments();
  modAddBeacon(prfModule);
  if (_pftTheora == nullptr) {
    _pftTheora = new (mdTypeOf<CTheoraFileType>()) CTheoraFileType;
    CResourceFileType::Register(_pftTheora);
  }
}
