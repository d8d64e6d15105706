#pragma once
// The water rippler: small waves on a water surface, simulated on the GPU.
// A height field in three render textures is advanced by a damped 2D wave
// equation once per simulated frame, disturbed by drops (rain and impacts),
// held still where a shore map says so, and turned into the packed normal
// map (the bump map) that the water shader samples. A fluid entity owns the
// rippler and adds disturbances; its renderable steps it in frames in which
// a view sees the water.
//
// Main thread only; the GPU resources exist on the GL device only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CTexture;
class CCanvas;
class CDataType;

// The bump map's size range a step keeps.
#define WTR_MIN_MAPSIZE 16
#define WTR_MAX_MAPSIZE 4096

class CWaterRipplerParams {
public:
  FLOAT dsp_fWaveSpeed = 3.5f;        // "Wave speed"
  FLOAT dsp_fDampingFactor = 3.0f;    // "Damping factor"
  FLOAT dsp_fRainDensity = 0.0f;      // "Rain density"
  FLOAT dsp_fRainPower = 0.1f;        // "Raindrop power"
  SLONG dsp_slBumpMapWidth = 256;     // "Bump map width"
  SLONG dsp_slBumpMapHeight = -1;     // "Bump map height"; -1 is the width
  Ptr<CTexture> dsp_ptxShoreMap;      // "Shore map": red 0 holds the water still

  // A height of -1 becomes the width.
  void mdPostRead(void);
  // Keeps every value in range after an edit: speeds and damping at least
  // 0, rain 0 .. 1, the map's size 16 .. 4096.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};

// A pending disturbance (20 bytes): strength, radius in world units along
// the width and the height axis, position 0..1 across the map.
struct SWaterDistortion {
  FLOAT wd_fStrength = 0.0f;
  Vector2f wd_vRadius = Vector2f(0, 0);
  Vector2f wd_vPosition = Vector2f(0, 0);
};

class CWaterRippler {
public:
  Box3f wr_boxRelative = Box3f::Empty();        // its extent gives a texel's size in world units
  CWaterRipplerParams wr_dspParams;
  CStaticStackArray<SWaterDistortion> wr_avDistortions;
  INDEX wr_iDistortionWraparound = 0;           // next record overwritten when the array is full
  Ptr<CTexture> wr_ptxBumpMap;                  // the output bump map (a canvas texture)
  INDEX wr_iHeightAxis = 2;                     // the box axis mapped to the maps' height

  // Not reflected.
  ULONG wr_ulSerial;                            // stands for the rippler in lease keys
  Time wr_tmLast = Time{0};                     // simulation time of the last step
  FLOAT wr_fAverageStep = -1.0f;                // running average of the step length; -1 before the first
  INDEX wr_iBuffer = 0;                         // which of the three height maps is newest
  ULONG wr_ulResetCount = 0;                    // the device's reset counter at the last step

  CWaterRippler();
  CWaterRippler(const CWaterRippler &) = delete;
  CWaterRippler &operator=(const CWaterRippler &) = delete;
  ~CWaterRippler();

  // Appends a distortion while fewer than wtr_ctMaxSources are pending,
  // else overwrites the one at the wraparound index and advances it.
  void AddDistortion(const Vector2f &vPosition, const Vector2f &vRadius, FLOAT fStrength);
  // One simulation step into the bump map (see the source).
  void Step(void);
  // Draws one distortion into the current target (the newest height map)
  // reading the copy canvas.
  void ApplyDistortion(CCanvas *pcvCopy, FLOAT fStrength, const Vector2f &vRadius, const Vector2f &vPosition,
                       const Vector3f &vExtent);

  // The simulation constants of a step of average length: the damping
  // exp(-damping factor x average) and the wave constant
  // c = min(speed² x average² / (texel z x texel x), 0.4999).
  static FLOAT GetDamping(FLOAT fDampingFactor, FLOAT fAverage);
  static FLOAT GetWaveConstant(FLOAT fWaveSpeed, FLOAT fAverage, const Vector3f &vExtent, SLONG slWidth);

private:
  // The map size the step leases: the params' width and height (-1 the
  // width) clamped to 16 .. 4096.
  void GetMapSize(PIX &pixW, PIX &pixH) const;
};

// The capacity of the distortion array (saved; clamped to 1 .. 999 and
// written back whenever a distortion is added).
extern INDEX wtr_ctMaxSources;
