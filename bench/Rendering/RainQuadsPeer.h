#pragma once
// The rain benchmark's peer: Irrlicht's particle system on its null driver
// holding 10,000 particles. Irrlicht's headers do not build as C++20, so it
// lives in a file of its own, compiled as C++17 and seen only through these
// calls.

// The device with its camera and particle system; null without Irrlicht.
void *rqpStartBillboards(void);
// One frame of the particle system: every particle moved on by its speed
// over 16 ms, then a billboard per particle built towards the camera.
void rqpBuildBillboards(void *pvPeer);
void rqpStopBillboards(void *pvPeer);
