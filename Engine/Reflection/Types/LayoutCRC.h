#pragma once
// Layout checksums: a CRC-32 over everything that decides how a value of a
// type is laid out and stored. Cached in the type; kept in memory only.

#include "Engine/Base/Types.h"

class CDataType;

// The type's layout CRC, computed once and cached (0 for null).
ULONG mdComputeTypeCRC(CDataType *pdt);

// CRC-32 (reflected polynomial 0xEDB88320) of a byte run, continuing from a
// running register (start with 0xFFFFFFFF, invert at the end).
ULONG mdCRC32Update(ULONG ulRegister, const void *pvBytes, size_t ctBytes);
