#pragma once
// The handler that evaluates the animation events of a puppet's model. It
// tells the events which puppet they play for; events that need a puppet
// check that they run under this kind of handler.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CEntity;

class CPuppetAnimEventHandler : public CAnimEventHandler {
public:
  Handle<CEntity> paeh_henPuppet;  // the puppet whose model plays

  CDataType *mdGetDataType(void) const override;
};
