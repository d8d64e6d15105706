#pragma once
// The command that draws a model group in one view: in mode 0 the members
// collect their own commands, in mode 1 the cached batch is drawn (with the
// members not cached yet drawing themselves at the start distance's LOD),
// in mode 2 nothing. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"

class CModelGroupRenderable;

class CModelGroupRenCmd : public CObjRenCmd {
public:
  INDEX mgc_iMode = 2;  // MGS_...
  CModelGroupRenderable *mgc_pmgrGroup = nullptr;

  // Stores the group, chooses the mode for the view being built and culls
  // the group with box distance and no distance limit; FALSE: discard.
  BOOL Init(CModelGroupRenderable *pmgr);
  // The batch update, the occlusion test, the depth command, the cache and
  // the members' commands (see the .cpp), then the object command's Submit.
  void Submit(void) override;
  // Mode 1 only: the cache, through the occlusion decision.
  void Execute(void) override;
  // The group's depth in this command's mode.
  void RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag) override;
};

// The group's batch update of this frame (the global callback of Submit):
// in mode 1, once per frame stamp, the cache is prepared and its next
// member cached.
void renUpdateModelGroupBatch(void *pvCommand);
// The current frame stamp the group's once-a-frame work is keyed by.
INDEX renGetModelGroupFrameStamp(void);
