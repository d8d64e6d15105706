#pragma once
// Environment mirrors: the world around a point rendered into the six faces
// of a cube texture once per frame, for shaders that reflect their
// surroundings. The cube is aligned with the world axes; only the mirror's
// position is used. The faces are child views activated as global
// commands, so the frame runs them before the view that draws the mirror;
// their viewer entity is cleared, so the player's own renderables appear.
//
//   CEnvMirrorRenderable *pem = new (mdTypeOf<CEnvMirrorRenderable>()) CEnvMirrorRenderable;
//   pem->mr_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
//   pem->mr_pixEdgeSize = 256;
//   pem->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
//   pem->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/GfxEnums.h"

class CTexture;

// Sort key of environment-mirror commands.
#define REN_ENVMIRROR_SORT_KEY 0x80009UL

class CEnvMirrorRenderable : public CRenderable {
public:
  Vector3f mr_vSize = Vector3f(1, 1, 1);
  Ptr<CTexture> mr_ptxReflection;   // the cube canvas texture of the six faces
  PIX mr_pixEdgeSize = 256;         // face edge before quality scaling
  // Not reflected: the frame in which the mirror last made its command.
  INDEX mr_iFrameNumber = -1;

  CDataType *mdGetDataType(void) const override;
  // The settings an owner hands over; a shown mirror is classified again
  // when its box changes.
  void SetParameters(const Vector3f &vSize, CTexture *ptxReflection, PIX pixEdgeSize);
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // The command, or null: mirrors or reflections off, already made this
  // frame, or culled.
  CObjRenCmd *CollectRenderCommands(void) override;
};

// The command of an environment mirror; its Submit builds the six faces.
class CEnvMirrorRenCmd : public CObjRenCmd {
public:
  void Submit(void) override;
};

// One face of an environment mirror's cube.
class CEnvMirrorViewRenCmd : public CViewRenCmd {
public:
  Ptr<CTexture> emvc_ptxTexture;
  INDEX emvc_iFace = 0;   // 0 .. 5

  // Profiler scope "Render env cube": selects the face on the texture's
  // cube canvas and runs the view, the texture marked in use meanwhile.
  void Execute(void) override;
};

// The camera rotation of a face (camera to world) and the cube face it
// selects; the face's camera looks along its negative local z.
Matrix33f renGetEnvMirrorFaceRotation(INDEX iFace);
GfxCubeFace renGetEnvMirrorCubeFace(INDEX iFace);
