// The texture report.

#include "Engine/Graphics/Texture/TextureReload.h"

// filled by the report
void texReportStatistics(void) {}
