#pragma once
// Entry points of the module "CodecVideo_Theora", the video codec, as the
// static module registry knows them.

class CExceptionContext;
class CResourceFile;

// Declares the module and adds its beacon.
void CodecVideo_Theora_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
