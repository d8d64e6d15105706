#pragma once
// A record of what frames ask of the GL device, for finding pixel work that
// the picture does not need: every draw, clear, blit, read-back, copy and
// allocation with its target (size, format, samples), viewport, programs,
// states, textures and their filtering, the samples it passed, and its time
// and the process's processor time (llvmpipe's threads too) with the device
// drained before and after it: llvmpipe does the pixel work at the flush, so
// the time is the operation's own. The programs' texts go into the folder
// "<file>.programs" beside the record, numbered as the lines name them.
//
// Begin at the start of a frame, mark the start of each further one and end
// after the last; frames run with profiling on name their scopes. Further
// switches, read once:
//   VIMO_SLF_TRACE_REPEAT=n   each operation run n times, the least time kept
//   VIMO_SLF_TRACE_COVER=1    the samples each draw covers, depth test or not
//   VIMO_SLF_TRACE_GROUPS=1   drained only where target or scope changes:
//                             runs of draws timed as one, without the drains
//   VIMO_SLF_TRACE_SUMS=fbo:WxH,...  a checksum of each framebuffer per frame
//   VIMO_SLF_TRACE_SHOT=fbo:WxH:file.ppm  a framebuffer's colour at the end
// The frames of a record are not the game's pictures where an operation ran
// more than once.

// Hooks the device's GL entry points; strFile the record's path.
void fwtBeginTrace(const char *strFile);
// A line between frames of the record.
void fwtMarkFrame(void);
// Unhooks them and writes the record.
void fwtEndTrace(void);
