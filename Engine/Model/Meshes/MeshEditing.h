#pragma once
// The editing interfaces of meshes and skeletons: an optional service that
// an editor installs. A plain game run has none, and every caller asks
// first.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

#include "Engine/Base/Text/String.h"

class CMesh;
class CEditMesh;
class CSkeleton;
class CEditSkeleton;
class CModelConfiguration;
class CEditModelConfig;
class CMechanismTemplateHolder;
class CEditMechanismTemplateHolder;

class CModelEditingInterface {
public:
  virtual ~CModelEditingInterface() = default;
  // A mesh with an edit mesh was read, or copied.
  virtual void OnMeshRead(CMesh *pmesh) = 0;
  virtual void OnMeshCopied(CMesh *pmesh) = 0;
  // A mesh is destroyed: the interface takes over its edit mesh.
  virtual void TakeEditMesh(CMesh *pmesh, CEditMesh *pem) = 0;
  // Whether the interface draws the mesh itself, and its ray test of such a
  // mesh (TRUE and the distance along the ray on a hit).
  virtual BOOL DrawsMesh(CMesh *pmesh) = 0;
  virtual BOOL RayTestMesh(CMesh *pmesh, const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT &fDistance) = 0;
  // Whether the skeleton editing claims the skeleton.
  virtual BOOL ClaimsSkeleton(CSkeleton *psk) = 0;
  // A skeleton or a configuration is destroyed: the interface that made
  // their editing data takes it over (and deletes it).
  virtual void TakeEditSkeleton(CSkeleton *, CEditSkeleton *) {}
  virtual void TakeEditModelConfig(CModelConfiguration *, CEditModelConfig *) {}
  virtual void TakeEditMechanismHolder(CMechanismTemplateHolder *, CEditMechanismTemplateHolder *) {}
  // The name of the file the mesh was made from, as the editing data
  // records it; empty when it records none.
  virtual CString GetMeshSourceName(CMesh *) { return CString(""); }
};

// The installed interface, or null (not owned).
CModelEditingInterface *mdlGetEditingInterface(void);
void mdlSetEditingInterface(CModelEditingInterface *pmei);
