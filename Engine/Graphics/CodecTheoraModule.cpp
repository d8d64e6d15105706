#include "Engine/Graphics/CodecTheoraModule.h"

// The module declares nothing of its own, so its start-up has nothing to do.
void CodecVideo_Theora_Startup_t(CExceptionContext &, CResourceFile *) {}
