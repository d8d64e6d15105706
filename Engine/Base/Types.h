#pragma once
// Fixed-width scalar types used wherever a size is observable (files, packets,
// hashes, statistics). `long` is never used for these: it is 64-bit here.

#include <cstddef>
#include <cstdint>

typedef uint8_t  UBYTE;
typedef int8_t   SBYTE;
typedef uint16_t UWORD;
typedef int16_t  SWORD;
typedef uint32_t ULONG;
typedef int32_t  SLONG;
typedef uint64_t UQUAD;
typedef int64_t  SQUAD;
typedef int32_t  INDEX;
typedef int32_t  BOOL;
typedef uint32_t COLOR;
typedef int32_t  PIX;
typedef float    FLOAT;
typedef double   DOUBLE;
typedef char     CHAR;
typedef char16_t WCHAR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Number of elements of a fixed C array.
#define ARRAYCOUNT(array) (INDEX)(sizeof(array) / sizeof((array)[0]))

static_assert(sizeof(ULONG) == 4 && sizeof(UQUAD) == 8, "scalar sizes");
