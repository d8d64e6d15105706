#pragma once
// The GPU programs of the sub-surface shader, made by its service
// "SubSurfaceShader" in "Group.Shaders" on the GL device with pixel
// programs 3.0: one vertex program and one pixel program per valid light
// variation code (slot 0 and invalid codes stay empty).

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"

struct SSubSurfaceShaderPrograms {
  INDEX ssp_iVertexProgram = 0;
  INDEX ssp_aiPixelPrograms[SHA_LIGHT_CODE_COUNT] = {};
};
extern SSubSurfaceShaderPrograms sha_sspSubSurfaceShader;

// Service start: releases the old handles and declares the programs; an
// unreadable text is logged and leaves the rest undeclared.
void shaSetupSubSurfaceShaderPrograms(void);
// Service stop: deletes every handle and clears it.
void shaReleaseSubSurfaceShaderPrograms(void);
