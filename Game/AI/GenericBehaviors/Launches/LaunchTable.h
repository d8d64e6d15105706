#pragma once
// Ballistic tables for throwing puppets: for one launch speed, the flights
// of every launch pitch from -90 to 90 degrees, bucketed by half metres of
// horizontal distance and split into families (rising, and falling by the
// launch pitch). A lookup finds the pitch and flight time that reach a
// distance and height; a sampled path gives the flight as a polyline.
//
//   const CLaunchTable *plt = aiGetLaunchTable(30.0f);   // built once per speed
//   FLOAT fPitch, fTime;
//   if (plt != nullptr && plt->Lookup(LRF_RISING, fDistance, fHeight, fPitch, fTime)) ...
//
// Main thread only: the tables are kept in one list for the whole run.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Launch requests: which families a lookup may use.
enum LaunchRequestFlags : ULONG {
  LRF_RISING = 1,        // arcs still rising at the distance
  LRF_FALLING = 2,       // arcs falling at the distance
  LRF_FALLING_LOW = 4,   // falling, launched at a pitch of at most 0
  LRF_FALLING_MID = 8,   // falling, launched above 0 and at most 45 degrees
  LRF_FALLING_HIGH = 16, // falling, launched above 45 degrees
};
#define LRF_ALL (LRF_RISING | LRF_FALLING | LRF_FALLING_LOW | LRF_FALLING_MID | LRF_FALLING_HIGH)

// The table's grid: launch pitches, bucket width, and where a flight ends.
#define LT_PITCH_MIN_DEGREES (-90)
#define LT_PITCH_MAX_DEGREES 90
#define LT_PITCH_STEP_DEGREES 3
#define LT_BUCKET_WIDTH 0.5f
#define LT_LOWEST_HEIGHT (-20.0f)
// Speeds a table is built for, in m/s.
#define LT_MAX_LAUNCH_SPEED 200.0f
// A flight longer than this many build steps would need tables of tens of
// kilometres (a gravity near 0): refused like a bad gravity.
#define LT_MAX_FLIGHT_STEPS 400000

// One flight through a bucket: height relative to the launch point,
// launch pitch in radians, seconds of flight.
struct CLaunchPoint {
  FLOAT lp_fHeight = 0.0f;
  FLOAT lp_fPitch = 0.0f;
  FLOAT lp_fTime = 0.0f;
};

// The flights at one distance, one list per family, each sorted by height.
struct CLaunchBucket {
  CStaticStackArray<CLaunchPoint> lb_alpFamilies[4];
};

// A sampled flight in the vertical plane of the launch: x the horizontal
// distance, y the height, from the launch point.
struct CLaunchPath {
  CStaticStackArray<Vector2f> lp_avPoints;
  Vector2f lp_vArrival = Vector2f(0, 0);  // unit direction of the last step
};

class CLaunchTable {
public:
  FLOAT lt_fLaunchSpeed = 0.0f;  // m/s
  FLOAT lt_fGravity = 0.0f;      // m/s², downwards, as built
  FLOAT lt_fLongestFlight = 0.0f;  // seconds, of the slowest pitch to fall to its end
  CStaticStackArray<CLaunchBucket> lt_albBuckets;  // bucket d at (d + 1) x 0.5 m

  // Simulates the flights for the speed under the game's default gravity.
  // A speed that is not finite or outside (0, 200], or a gravity that is not
  // finite and above 0 (or so weak that the flights never end), trips the
  // code guard and leaves the table empty: FALSE.
  BOOL Build(FLOAT fLaunchSpeed);
  // The pitch (radians) and flight time that reach the horizontal distance
  // and height with a family the flags allow; FALSE when none does.
  BOOL Lookup(ULONG ulFlags, FLOAT fDistance, FLOAT fHeight, FLOAT &fPitch, FLOAT &fTime) const;
  // The flight of the pitch up to the target's distance (or, falling, its
  // height); FALSE without any sampled point.
  BOOL SamplePath(FLOAT fPitch, FLOAT fDistance, FLOAT fHeight, CLaunchPath &lpPath) const;
};

// The family a lookup with the flags reads.
INDEX aiLaunchFamily(ULONG ulFlags);
// The game's default gravity (m/s², down) and the body radius that launch
// clearances use; the values of a new parameter record without one.
FLOAT aiLaunchGravity(void);
FLOAT aiLaunchBodyRadius(void);

// The table of the speed, built on first request and kept for the run;
// null for a speed or a gravity that no table can be built for.
const CLaunchTable *aiGetLaunchTable(FLOAT fLaunchSpeed);
// Frees every table; at shutdown.
void aiFreeLaunchTables(void);
