#pragma once
// One mesh of a model configuration: the mesh resource with the name the
// configuration gives it and whether it is hidden.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/Meshes/Mesh.h"

struct CMeshInstance {
  Ptr<CMesh> mshi_spMesh;
  IDENT mshi_idName;
  BOOL mshi_bHidden = FALSE;
};
