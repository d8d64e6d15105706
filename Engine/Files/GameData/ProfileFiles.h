#pragma once
// The stored bytes of the player profile: a gzip layer over a signed layer
// (level 2, the installation's key) over a binary metadata file whose one
// object is the profile. Used by the disk and the memory store.

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CExceptionContext;
class CStreamStack;
class CDataType;

// Assembles the stored bytes of the object on a new stack: a memory layer
// limited to slMaxSize (a larger profile fails while it is written), the
// gzip and the signed layer, the metadata file; the layers are finished, the
// stack is not.
void savPrepareProfileStack_t(CExceptionContext &ec, CStreamStack &ss, CDataType *pdt, void *pvObject,
                              SLONG slMaxSize);
// Replaces the file with the finished bytes of the stack's bottom (memory)
// layer, padded with zeros to slMaxSize; content larger than that fails and
// writes nothing.
void savWriteProfileFile_t(CExceptionContext &ec, const char *strFileName, CStreamStack &ssProfile,
                           SLONG slMaxSize);
// On a reading stack whose bottom layer is open (or whose opening left the
// exception in the context): checks the signature layers, reads one object and
// finishes the stack. Any failure is logged as a warning "%1\n" and gives the
// null meta pointer (what was read is deleted).
CMetaPointer savReadProfileStack(CExceptionContext &ec, CStreamStack &ss);
