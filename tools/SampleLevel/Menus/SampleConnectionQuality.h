#pragma once
// The sample content's connection-quality symbol: the parameters keep their
// defaults and get a bar painted white (a capsule on a thin dark rim), which
// the display tints with its colours.

class CResourceFile;
class CConnectionQualityParams;

// Paints the bar into the file (a resource of its own) and sets it as the
// parameters' full bar.
void smpDressConnectionQuality(CResourceFile *prf, CConnectionQualityParams *pcqp);
