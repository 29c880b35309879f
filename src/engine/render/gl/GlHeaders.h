// The OpenGL ES 2 headers, in one place.
#pragma once

#include <GLES2/gl2.h>
