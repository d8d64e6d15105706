#pragma once
// The start and stop of the texture service: the ".tex" entry of the
// resource browser, the default texture of the texture classes, and the
// image file types.

void svcStartTexture(void);
void svcStopTexture(void);
