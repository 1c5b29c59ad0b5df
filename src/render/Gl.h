// OpenGL 3.3 core for the renderer's own source files (never included by a header). The
// system's GL library exports every core function, so no loader is needed.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
