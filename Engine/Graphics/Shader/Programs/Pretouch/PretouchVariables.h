#pragma once
// Settings of when GPU programs are compiled and warmed up.

#include "Engine/Base/Types.h"

// 0 off; 1 use the pretouch list (gate the precompile, warm up per frame);
// 2 record the lists per level.
extern INDEX gfx_iShaderPretouching;
// Programs warmed up per frame (at least one).
extern INDEX gfx_ctShadersToPretouchPerFrame;
// The pretouch gate lets every program through.
extern BOOL sha_bCompileNonPretouched;
// Every pretouch, cache and compile event goes to the log.
extern BOOL sha_bReportCreating;
// 0 no precompile pass; 1 precompile; 2 precompile (device objects at once).
extern INDEX sha_bPrecacheShaders;
// 0 progress bar at start and after a reload; 1 only after a reload; 2 never.
extern INDEX sha_bNoProgressBar;
