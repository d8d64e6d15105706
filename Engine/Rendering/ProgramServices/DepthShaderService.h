#pragma once
// Start of the service "DepthShader" (its stop is renStopDepthShaderService):
// the depth shader object, made when none is held (a replaced one followed
// first), and on the GL device the two vertex and six pixel programs of
// "Engine/Model/DepthShadowShader.sh" that the shared depth routine selects,
// compiled as the service starts.
// An unreadable source is logged and leaves the programs unmade.

void renStartDepthShaderService(void);

// Makes the three shadow pixel programs again when shb_iShadowFormat (read
// and clamped) is no longer the format they were made for, so that shadow
// passes write the moments in the canvas's encoding. Nothing while the
// service holds no programs.
void renUpdateDepthShadowPrograms(void);
