#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Base/Types.h"

// Main thread only, as services start and stop there.
static BOOL _bBuiltinCollidersRegistered = FALSE;

void svcStartBuiltinColliders(void) {
  if (_bBuiltinCollidersRegistered) return;
  _bBuiltinCollidersRegistered = TRUE;
  phyRegisterPairHandlers();
}

void phyForgetBuiltinColliders(void) { _bBuiltinCollidersRegistered = FALSE; }
