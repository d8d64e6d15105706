#pragma once
// The world's physics domain: where the physics step of the world runs.
// The world makes it with its domains and deletes it with them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CBody;

class CPhysicsDomain : public CObject {
public:
  CDynamicContainer<CBody> pd_cboBodies;        // every registered body
  CDynamicContainer<CBody> pd_cboActiveBodies;  // the awake ones

  CDataType *mdGetDataType(void) const override;
  // Applies the results of solver contexts 0..iLastContext on the calling
  // (main) thread, context by context, then delivers their notifications.
  void ApplySolutionResults(INDEX iLastContext);
};
