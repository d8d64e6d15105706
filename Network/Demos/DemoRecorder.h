#pragma once
// The demo recorder: one per process. It writes a ".dem" file, a run of
// four-character chunks, little-endian and unpadded:
//
//   "DMST"                      start of the demo
//   "AVTR" index (32-bit)       the recording client's index, 16 otherwise
//   "TIME" time (64-bit)        simulation time at the start
//   { "TIME" time  "MSGS" message ... }   one pair per simulation step that
//                               recorded messages (stream forms, type first)
//   "DMEN"                      end of the demo
//
// The current network interface routes to it what a new viewer would
// receive (its recording connection, NetworkInterface.h); the simulation
// tells it each step's time.
//
//   demStartRecording("");          // Content/BrovikVimo/Demos/Demo_0000.dem
//   ... frames ...
//   demStopRecording();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"

class CNetworkMessage;

// Chunk identifiers of the format.
#define DEM_CHUNK_START "DMST"
#define DEM_CHUNK_AVATAR "AVTR"
#define DEM_CHUNK_TIME "TIME"
#define DEM_CHUNK_MESSAGES "MSGS"
#define DEM_CHUNK_END "DMEN"
// The index written when the recorder is no client (a local game, a server).
#define DEM_NO_CLIENT_INDEX 16

// Starts recording into the file, or, for an empty name, into the first
// free "Demo_NNNN.dem" of the demo folder. A given name must be a relative
// content path ending in ".dem". Failures are logged; nothing starts.
void demStartRecording(const CString &strFileName);
// Ends the recording (nothing when none runs) and logs its real duration.
void demStopRecording(void);
// A recording asked for while the program's world still loads starts once
// it runs (its world is what the demo's viewer joins); the world's start
// calls this.
void demStartPendingRecording(void);
// Whether the recorder has a file open.
BOOL demIsRecording(void);
// Writes the message's stream form, opening the step's "TIME"/"MSGS" pair
// first when the step has none yet. A null message trips the code guard.
void demRecordMessage(const CNetworkMessage *pnm);
// The simulation's step: its time stamps the messages that follow, which
// start a new pair of chunks.
void demSetStepTime(const Time &tmStep);
// The time the next "TIME" chunk gets.
Time demGetStepTime(void);
// The name an automatic recording takes in the folder: the first free
// "<folder>Demo_NNNN.dem", the last one when all 10000 exist.
CString demMakeFileName(const CString &strFolder);

// The script and console functions (not open to level content).
void StartDemoRecording(const CString &strFileName);
void StopDemoRecording(void);
