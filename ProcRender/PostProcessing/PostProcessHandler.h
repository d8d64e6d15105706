#pragma once
// The handler through which a project's frames are post-processed. The
// project owns one from the game data's start-up on; the post-processing
// passes it will run live here when post-processing is built.

#include "Engine/Base/Memory/MemoryObjects.h"

class CPostProcessHandler : public CMemoryObject {
public:
  virtual ~CPostProcessHandler() = default;
};
