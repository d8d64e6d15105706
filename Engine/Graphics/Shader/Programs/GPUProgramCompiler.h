#pragma once
// What the program compilation needs of a hardware device: compile and link
// a final program text, hand out the driver's binary of it, and make a
// program again from such a binary. The GL device implements it; tests can
// stand in their own.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"
#include <vector>

struct SGPUProgramBinary {
  ULONG pb_ulFormat = 0;  // 0: the driver gave no binary
  std::vector<UBYTE> pb_aubData;
};

class CGPUProgramCompiler {
public:
  virtual ~CGPUProgramCompiler() {}
  // The driver, and everything of the device that a binary depends on
  // besides the text (its prelude); a cache file of another identity is
  // never handed to the driver.
  virtual CString GetDriverIdentity(GfxProgram gp) = 0;
  // Whether binaries can be had at all (else nothing is cached).
  virtual BOOL OffersBinaries(void) = 0;
  // Compiles and links the text (macro lines and expanded source; the device
  // adds its prelude). The device's program object and, when offered, its
  // binary; FALSE with the compiler's log.
  virtual BOOL CompileText(GfxProgram gp, const CString &strText, void *&pvObject, SGPUProgramBinary &pb,
                           CString &strLog) = 0;
  // The program object of a binary; FALSE when the driver refuses it.
  virtual BOOL LoadBinary(GfxProgram gp, const SGPUProgramBinary &pb, void *&pvObject) = 0;
};
