#pragma once
// Making the GPU programs of the engine's own shaders and program sets from
// their embedded sources. Programs exist on the GL device only; elsewhere
// every handle stays 0 (the software device draws without programs).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Whether the current device makes GPU programs.
BOOL shaDeviceMakesPrograms(void);
// The text of a source below "Sources/"; a text that cannot be read logs its
// failure at error level and gives FALSE.
BOOL shaReadProgramSource(const char *strSourceName, CString &strText);
// The text of a source a service cannot run without: a text that cannot be
// read ends the program with the fatal error "%1\n" and its message.
CString shaReadRequiredProgramSource(const char *strSourceName);
// Creates a vertex and a pixel program from one source with the macros (a
// program that does not compile stays 0). Nothing is made where the device
// makes no programs or the source cannot be read; the handles stay 0.
void shaCreateProgramPair(const char *strSourceName, const char *strVertexEntry, const char *strPixelEntry,
                          const char *strMacros, INDEX &iVertexProgram, INDEX &iPixelProgram);
// The same from a text already read.
void shaCreateProgramPairFromText(const CString &strText, const char *strVertexEntry, const char *strPixelEntry,
                                  const char *strMacros, INDEX &iVertexProgram, INDEX &iPixelProgram);
// Deletes both handles (the ones that are not 0) and sets them to 0.
void shaReleaseProgramPair(INDEX &iVertexProgram, INDEX &iPixelProgram);
