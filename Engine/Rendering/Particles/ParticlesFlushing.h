#pragma once
// The command that draws the frame's particle batch among a view's
// translucent objects. Each view gets one at key 0x80000, distance -3e38:
// it runs after the batched effects (0x78000) have filled the batch and
// before every other translucent command. It sorts and uploads the batch
// and becomes the view's flushing callback, which, before each following
// command, draws the particles behind that command's object; the first
// command that is not translucent (or the end of the view) finishes it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"

class CParticlesFlushingRenCmd;

class CParticlesFlushingRenCmdCallback : public IRenCmdCallback {
public:
  CParticlesFlushingRenCmd *pfc_ppfrc = nullptr;  // the command it belongs to
  // Lights and placement for the batch, then: a translucent command gets
  // the particles behind it drawn, any other finishes the flushing.
  void BeforeCommand(CRenCmd *prcNext) override;
  // The view ran out of commands: finishes the flushing.
  void AfterCommands(void) override;
};

class CParticlesFlushingRenCmd : public CRenCmd {
public:
  CParticlesFlushingRenCmdCallback pfrc_cb;
  CLightList pfrc_llLights;                            // lights around the viewer, with their key
  Matrix34f pfrc_mPlacement = Matrix34f::Identity();  // inverse of the view's camera
  Box3f pfrc_boxLighting = Box3f::Empty();             // the view position +-1

  CParticlesFlushingRenCmd();
  ~CParticlesFlushingRenCmd() override;
  // Lights the batch, becomes the flushing callback and starts flushing.
  void Execute(void) override;
};

// Finishes the flushing and clears the current callback (harmless when
// none is current).
void renFinishParticlesFlushing(void);
