/* Resident memory of a bare GLX program that does what the examples do when
 * the user switches between 10.3 and 10.2: 50 frames of a feedback pass, then
 * 50 frames of a long immediate-mode line strip, and so on. No toolkit and no
 * code of the program. With Mesa 22.3 (llvmpipe and softpipe alike) memory
 * grows by about 180 KiB at every switch and is given back only with the
 * context; either kind of frame alone keeps it flat.
 *
 *   feedback_switch_growth          alternate every 50 frames
 *   feedback_switch_growth strip    the line strip only
 *   feedback_switch_growth feedback the feedback pass only
 */
#include <GL/gl.h>
#include <GL/glx.h>
#include <cstdio>
#include <cstring>

static long residentKiB()
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (status && fgets(line, sizeof line, status))
        if (sscanf(line, "VmRSS: %ld", &kib) == 1)
            break;
    if (status)
        fclose(status);
    return kib;
}

static void feedbackPass()
{
    static GLfloat buffer[1024];
    glFeedbackBuffer(1024, GL_3D_COLOR, buffer);
    glRenderMode(GL_FEEDBACK);
    glPassThrough(1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(-2.5f, -2.5f, 0.0f);
    glVertex3f(2.5f, -2.5f, 0.0f);
    glVertex3f(2.5f, 2.5f, 0.0f);
    glEnd();
    glRenderMode(GL_RENDER);
}

static void longStrip()
{
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < 600; ++k)
        glVertex3f(-9.0f + k * 0.03f, (float)((k * 7) % 13) - 6.0f, 0.0f);
    glEnd();
}

int main(int argc, char** argv)
{
    const int strip = argc > 1 && strcmp(argv[1], "strip") == 0;
    const int feedback = argc > 1 && strcmp(argv[1], "feedback") == 0;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    XSetWindowAttributes swa{};
    swa.colormap =
        XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
    Window window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, 640, 480, 0,
                                  visual->depth, InputOutput, visual->visual, CWColormap, &swa);
    XMapWindow(display, window);
    GLXContext context = glXCreateContext(display, visual, NULL, True);
    glXMakeCurrent(display, window, context);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-20, 20, -15, 15, -1, 1);
    glMatrixMode(GL_MODELVIEW);

    for (int frame = 1; frame <= 6000; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        const int feedbackFrame = feedback || (!strip && (frame / 50) % 2 == 0);
        if (feedbackFrame)
            feedbackPass();
        else
            longStrip();
        glXSwapBuffers(display, window);
        if (frame % 1000 == 0)
            printf("frame %d: resident %ld KiB\n", frame, residentKiB());
    }
    glXMakeCurrent(display, None, NULL);
    glXDestroyContext(display, context);
    XCloseDisplay(display);
    return 0;
}
