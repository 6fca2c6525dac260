// The one place the OpenGL ES 3.0 header is reached from, so the renderer stays inside what WebGL2 has.
#pragma once

#include <GLES3/gl3.h>
