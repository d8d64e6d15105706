#pragma once
// How many data bytes a block of a signed stream being read holds.

#include "Engine/Base/Types.h"

class CSignedStreamImp;

// The payload bytes of block n: the size below minus the data start, minus n
// whole blocks with their hashes and signatures, minus one hash and
// signature; clipped to 0..block size.
SLONG sgnGetBlockPayloadSize(const CSignedStreamImp &ssi, INDEX iBlock);
