#include "Engine/Graphics/CodecTheoraModule.h"

// The module has no declarations or beacon of its own yet.
void CodecVideo_Theora_Startup_t(CExceptionContext &, CResourceFile *) {}
