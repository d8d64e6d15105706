#pragma once
// Clean-up hooks of the shared render ray. A ray test against render
// meshes keeps what it hit beside the ray; it links its clean-up into the
// global list while it holds such a hit, and the end of the query
// (ResetSharedRayCaster, Engine/Effects/SharedRayCaster.h) runs every
// linked clean-up and unlinks it:
//
//   phy_mrcMeshRayCleanup.Link();       // a hit is kept now
//   ...
//   ResetSharedRayCaster();             // forgets it, resets the ray
//
// Main thread only, like the render-mesh ray tests.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/ListNode.h"

class CRenderMeshSurface;
class CRenderMeshLOD;
class CRenderMesh;
class CModelInstance;
class CModelConfigChild;

class CRayCleanup;
// A list node that knows its clean-up.
class CRayCleanupNode : public CListNode {
public:
  CRayCleanup *rcn_prcOwner = nullptr;
};

class CRayCleanup {
public:
  CRayCleanupNode rcl_lnNode;  // in the global list while linked

  CRayCleanup() { rcl_lnNode.rcn_prcOwner = this; }
  CRayCleanup(const CRayCleanup &) = delete;
  CRayCleanup &operator=(const CRayCleanup &) = delete;
  // Unlinks itself when linked.
  virtual ~CRayCleanup() { rcl_lnNode.Remove(); }
  // Forgets what the ray test kept for the current ray.
  virtual void Cleanup(void) = 0;

  // Into the global list unless it is linked already.
  void Link(void);
  BOOL IsLinked(void) const { return rcl_lnNode.IsLinked(); }
};

// The global list of linked clean-ups.
CListHead &phyGetRayCleanups(void);
// Runs the clean-up of every linked hook, first to last, unlinking each.
void phyRunRayCleanups(void);

// What the ray test against render meshes keeps of its nearest hit.
struct SRenderMeshRayHit {
  INDEX rmrh_iTriangle = -1;                   // -1 on an edit mesh or none
  CRenderMeshSurface *rmrh_prmsSurface = nullptr;
  CRenderMeshLOD *rmrh_prmlLOD = nullptr;
  CRenderMesh *rmrh_prmMesh = nullptr;
  CModelInstance *rmrh_pmiInstance = nullptr;
  CModelConfigChild *rmrh_pmccChild = nullptr;  // null for the top model
};
extern SRenderMeshRayHit phy_rmrhRenderMeshHit;

// Forgets the render-mesh hit: triangle -1, the five pointers null.
class CMeshRayCleanup : public CRayCleanup {
public:
  void Cleanup(void) override;
};
extern CMeshRayCleanup phy_mrcMeshRayCleanup;
