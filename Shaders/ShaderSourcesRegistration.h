#pragma once
// The program texts of the module "Shaders", compiled into the program and
// registered as embedded files when the module is declared.

// Registers them once per run (later calls do nothing).
void shaRegisterShaderSources(void);
