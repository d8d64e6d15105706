#pragma once
// The service "Skeleton": the browse entry of skeletons (".skl").

void svcStartSkeleton(void);
void svcStopSkeleton(void);
