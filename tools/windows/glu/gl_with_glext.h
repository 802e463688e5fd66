/* Windows' gl.h is OpenGL 1.1 (it includes windows.h itself); what came
   later is declared in glext.h. */
#include <GL/gl.h>
#include <GL/glext.h>
