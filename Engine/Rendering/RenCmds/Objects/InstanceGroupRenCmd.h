#pragma once
// The command that draws a run of object commands with one instancing key
// at once: the first member's renderable (the prototype) draws every
// member with one draw per surface and shader. Made by the view's
// collection from runs of equal keys; it has a depth command of its own
// and no occlusion test. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"

class CInstanceGroupRenCmd : public CObjRenCmd {
public:
  Box3f igc_boxInstances = Box3f::Empty();  // in absolute space, over the members
  CRenderable *igc_preProto = nullptr;
  FLOAT igc_fLODDistance = 0.0f;            // the first member's, times its LOD bias scale
  CDynamicContainer<CRenCmd> igc_crcMembers;  // the members' commands (frame-owned)

  CInstanceGroupRenCmd() { igc_crcMembers.SetAllocationStep(16); }
  // Fills the group from a run of the view being built (sorted into
  // execution order): sort key and fog slot of the first member, and a
  // depth command of its own.
  void Fill(CRenCmd *const *aprcRun, INDEX ctRun);

  // The prototype's instanced drawing inside the first member's fog slot.
  void Execute(void) override;
  // The prototype's instanced depth drawing.
  void RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag) override;
  // Groups have no box of their own to show.
  void RenderBoundingBox(COLOR col) override { (void)col; }
};

// The group of a run of object commands in the view being built; null when
// the frame arena is full.
CRenCmd *renMakeInstanceGroup(CRenCmd *const *aprcRun, INDEX ctRun, void *pvUser);
