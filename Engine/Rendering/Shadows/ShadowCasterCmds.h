#pragma once
// Caster commands: what one renderable (or one group of them) draws into a
// pass of a shadow buffer. They go to the buffer's caster list, which the
// pass sorts nearest the light first and executes.
//
// The base fields mean here: kind value = LOD distance, factors = LOD bias
// scale and LOD size scale, object = the renderable, distance = the
// distance from the light.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

class CRenderable;
class CShadowBufferCmd;

// A depth context: the near and far depth of the pass's cascade; without
// limits (spot and omni buffers) 3e38 and -3e38.
#define SHB_NO_DEPTH_NEAR 3e38f
#define SHB_NO_DEPTH_FAR (-3e38f)

class CObjShdCmd : public CRenCmd {
public:
  FLOAT osc_afDepthRange[2] = {SHB_NO_DEPTH_NEAR, SHB_NO_DEPTH_FAR};
  CShadowBufferCmd *osc_psbcBuffer = nullptr;

  // Fills a fresh command as a shadow command (no view, list kind 4, order
  // 0) for the buffer and the renderable (may be null): its depth context,
  // the viewer's distance to the renderable scaled by the frame's LOD factor
  // as LOD distance with the frame's LOD settings, and the distance from the
  // device's current view position (the light) as the sort distance; both
  // measured to the bounding box when bBoxDistance is set, else to the
  // renderable's origin. Without a renderable the light distance is 10000.
  void Initialize(CShadowBufferCmd *psbc, CRenderable *pre, const FLOAT *afDepthRange, BOOL bBoxDistance);

  // The renderable's depth drawing with the shadow switch on.
  void Execute(void) override;
  // Appends the command to its buffer's caster list.
  void Submit(void) override;
  void Withdraw(void) override;

  CRenderable *GetRenderable(void) const { return static_cast<CRenderable *>(rc_pvObject); }
  FLOAT GetLODDistance(void) const { return rc_fKindValue; }
};

// A model group's caster: mode 1 draws the group as one caster; mode 0
// submits the casters of its members instead.
class CModelGroupShadowRenCmd : public CObjShdCmd {
public:
  INDEX mgsc_iMode = 1;
  void Submit(void) override;
};

// Equal casters drawn at once by the first one's renderable.
class CShadowInstanceGroupRenCmd : public CObjShdCmd {
public:
  CRenderable *sigc_preGroup = nullptr;
  FLOAT sigc_fLODDistance = 0.0f;
  Box3f sigc_boxGroup = Box3f::Empty();
  CDynamicContainer<CRenCmd> sigc_crcInstances;  // the casters of the run
  void Execute(void) override;
};

// One instance group from a run of casters with equal non-zero instancing
// keys (aprcSorted[iFirst] .. [iFirst + ctCommands - 1]): a shadow command
// without renderable whose group renderable, LOD distance and box come from
// the run and whose instances are the run's commands; it takes the sort key
// of the run's first command. Null when the arena is out of memory.
CShadowInstanceGroupRenCmd *renCreateShadowInstanceGroup(CShadowBufferCmd *psbc, CRenCmd *const *aprcSorted,
                                                         INDEX iFirst, INDEX ctCommands, const FLOAT *afDepthRange);
