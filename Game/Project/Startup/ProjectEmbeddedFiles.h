#pragma once
// The texts the project compiles into the program: the source texts of its
// shaders, registered as embedded files by the project module's start-up.

// Registers them once per run (later calls do nothing).
void prjRegisterEmbeddedFiles(void);
