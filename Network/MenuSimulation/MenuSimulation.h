#pragma once
// A small world running behind a menu screen: a simulation of its own with a
// local network interface of its own, stepped and drawn into a widget's draw
// port. The engine keeps one current application state, network interface,
// simulation and time; each operation here saves them, makes the menu's own
// current for its work and puts the saved ones back.
//
//   CMenuSimulation ms;
//   ms.ms_strWorldFN = "Content/BrovikVimo/Levels/Menu/MenuLevel.wld";
//   ms.Start();
//   each frame: ms.Step(); ms.Draw(pdp, FALSE);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDataType;
class CDrawPort;
class CImageMatrix;
class CLocalInterface;
class CModelConfiguration;
class CScriptInterface;
class CSimulation;
class CWorld;

class CMenuSimulation {
public:
  CSimulation *ms_psimWorldSim = nullptr;  // owned; null when none
  Ptr<CImageMatrix> ms_pimImposter;        // drawn in place of the scene
  CString ms_strWorldFN;                   // the world shown
  Ptr<CWorld> ms_pwldPreloaded;            // a world loaded in advance (kept loaded)
  BOOL ms_bApplyPostprocessing = FALSE;    // the menu's post-processing joins the view
  BOOL ms_bUseWorldFromStock = FALSE;      // run the stock's world itself rather than a copy
  BOOL ms_bFailedLoading = FALSE;          // the world failed to load; stays set

  // Not reflected: the simulation's own interface (owned) and the console
  // that was current when it was made.
  CLocalInterface *ms_pliNetwork = nullptr;
  CScriptInterface *ms_psiConsole = nullptr;

  CMenuSimulation() = default;
  CMenuSimulation(const CMenuSimulation &) = delete;
  CMenuSimulation &operator=(const CMenuSimulation &) = delete;
  // Releases a simulation that still exists.
  virtual ~CMenuSimulation();
  virtual CDataType *mdGetDataType(void) const;

  // Makes the interface and the simulation and starts loading ms_strWorldFN:
  // only a relative content path is taken (else ms_bFailedLoading and an
  // error line). A second start trips the code guard.
  virtual void Start(void);
  // A simulation whose world is set up, no load pending and none failed.
  virtual BOOL IsReady(void);
  // One frame of the world (its load driven first); FALSE without a
  // simulation.
  virtual BOOL Step(void);
  // The world's view through its world info's camera into the draw port;
  // FALSE when there is nothing to draw (no simulation, halted, no world
  // info or no camera).
  virtual BOOL RenderScene(CDrawPort *pdp);
  // The scene, or when asked for or when the scene cannot be drawn, the
  // imposter (the port cleared without one).
  virtual void Draw(CDrawPort *pdp, BOOL bUseImposter);
  // Deletes the interface and the simulation; without a simulation the
  // code guard.
  virtual void Release(void);
};

// The running project's menu simulation gets the "SetOrvantaModel" script
// event with the model, its animation name, its size, game size and
// rotation, and its offset; TRUE when the world's script handles it. No
// menu instance or menu simulation trips the code guard (FALSE).
BOOL menSendModelEvent(CModelConfiguration *pmc, const CString &strAnimation, FLOAT fSize, FLOAT fGameSize,
                       FLOAT fRotation, INDEX iOffsetX, INDEX iOffsetY, INDEX iOffsetZ);
// The same to one of the menus' simulations (the assistant's too); without
// it the code guard. A simulation without a world, or whose script waits
// for no such event, is sent nothing (FALSE).
BOOL menSendModelEventTo(CMenuSimulation *pms, CModelConfiguration *pmc, const IDENT &idAnimation, FLOAT fSize,
                         FLOAT fGameSize, FLOAT fRotation, const Vector3f &vOffset);
