#pragma once
// The service "AnimSet": the browse entries of anim sets (".ans"), anim
// hosts (".anh") and animation schemes (".sca", ".mas"), registered and
// removed together.

void svcStartAnimSet(void);
void svcStopAnimSet(void);
