#pragma once
// The texture setting of a particle effect: a sheet of equally sized
// animation frames in rows and columns, the frame period, and whether each
// particle starts at a random frame. Effects embed it as a record and turn
// the sheet layout into the frame table that particle renderers read.
//
// The frame table is one process-wide array, used on the main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"

class CDataType;
class CTexture;

// The most frames a sheet may have; a sheet with no columns or rows, or
// with more frames (as a damaged file can hold), counts as one frame instead
// of allocating without bound.
#define PET_MAX_FRAMES 65536

class CParticleEffectTexture {
public:
  Ptr<CTexture> et_ptxTexture;         // the frame sheet
  INDEX pet_ctXFrames = 1;             // frames per row
  INDEX pet_ctYFrames = 1;             // rows
  FLOAT pet_fFramePeriod = 1.0f;       // seconds per frame
  BOOL pet_bRndStartFrame = TRUE;      // each particle starts at a random frame
  FLOAT pet_fFrameRate = 1.0f;         // frames per second; not saved

  virtual CDataType *mdGetDataType(void) const;
  virtual ~CParticleEffectTexture() = default;

  // After a read or an edit: at least one column and row, a period that is
  // not a finite number taken as 0, and the frame rate from the period (1
  // for a period of 0 or below).
  void mdPostRead(void);
  BOOL mdPostChange(void);

  // The frame of a particle at an age (clamped at 0) for a random value in
  // [0, 1): with fewer than two frames 0; without a period the random
  // frame when each particle starts at one, else 0; otherwise the frames
  // played at the frame rate from the random start, wrapped.
  INDEX GetFrame(FLOAT fAge, FLOAT fRandom) const;

  // Empties the process-wide frame table, fills it with the frame
  // rectangles {left u, top v, right u, bottom v} row by row, left to right
  // (frame k is row k / columns, column k mod columns), each 1/columns wide
  // and 1/rows high, makes it the current table and returns it. A sheet
  // without columns or rows or of more than PET_MAX_FRAMES frames gives the
  // one whole-texture frame.
  CStaticStackArray<Box2f> *BuildFrameTable(void);
};

// The process-wide frame-rectangle table (allocation step 16).
CStaticStackArray<Box2f> &texGetFrameTable(void);
// The current frame table that particle writers read; null before the
// first is made current.
CStaticStackArray<Box2f> *texGetCurrentFrameTable(void);
void texSetCurrentFrameTable(CStaticStackArray<Box2f> *pabox);
