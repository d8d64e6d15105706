#pragma once
// What the program has started before any of its subsystems runs, started
// the same way by the benchmarks that use it: once a run, by the first case
// that needs it (the heap's fresh-growth cases run before any of it).

// The file systems (the embedded sources among them), the engine's program
// sources and the script scheduler's source, as the program's start-up and
// the script module's start-up register them.
void benchStartEngine(void);

// Worlds made from now on get their script interfaces from the script
// module's factory, as in the program (a world asks for one when it is made).
void benchUseScriptInterfaces(void);

// Starts one of the program's services unless this run has started it
// already: the program starts each once, and the engine reports a second
// start of one as a fault. The benchmarks share one device and one run.
void benchStartServiceOnce(void (*pfStart)(void));
