#pragma once
// The service "AnimSet": the browse entries of anim sets (".ans") and anim
// hosts (".anh"), registered and removed together.

void svcStartAnimSet(void);
void svcStopAnimSet(void);
