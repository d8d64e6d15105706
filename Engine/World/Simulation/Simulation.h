#pragma once
// The simulation of a project instance: it runs the current world and writes
// its state when a game is saved. This class holds what saving and the level
// title ask of it; the world stepping lives in the classes derived from it.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"
#include "Engine/Base/MemoryObjects.h"

class CExceptionContext;
class CStream;

class CSimulation : public CMemoryObject {
public:
  virtual ~CSimulation() = default;

  // Whether the simulation runs, has a world, and is loading another one.
  // A simulation without a world answers FALSE, TRUE/FALSE, FALSE.
  virtual BOOL IsRunning(void) { return FALSE; }
  virtual BOOL HasWorld(void) { return FALSE; }
  virtual BOOL IsLoadingWorld(void) { return FALSE; }
  // The file name of the running world; empty when none runs.
  virtual CString GetWorldFileName(void) { return CString(); }
  // Writes the world's state into the stream. Without a running world in a
  // saveable state it fails with "Cannot save simulation state - not within
  // a valid simulation.".
  virtual void SaveState_t(CExceptionContext &ec, CStream &strm);
};

// The file name of the world of the current project instance's running
// simulation; empty when none runs.
CString prjGetWorldFileName(void);
