#pragma once
// The world's macro domain: the macro programs that the world's macro
// entities run, and which macro threads listen for which objects' events.
// The world makes it with its domains and deletes it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"

class CMacroThread;

// A macro thread waits for an object's event.
struct CThreadEvent {
  Handle<CObject> te_hobObject;     // the object whose event is awaited
  Handle<CMacroThread> te_hThread;  // the listening thread
  IDENT te_idEvent;
  ULONG te_ulEventID = 0;           // numbers the registration
};

class CMacroDomain : public CObject {
public:
  CStaticStackArray<CThreadEvent> md_ateEvents;  // allocation step 16
  ULONG md_ulUniqueEventID = 0;                  // the last number given

  CMacroDomain();
  CDataType *mdGetDataType(void) const override;
};
