#pragma once
// The program texts of the module "ProcRender" as embedded files.

// Registers them once per process (the module's declaration; tests).
void prcRegisterProcRenderSources(void);
