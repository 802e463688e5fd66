#include "render/GLSetup.h"

#include "app/DemoState.h"
#include "render/DrawingAids.h"

void MakeFonts(DemoState& state)
{
    state.FontSmall = glGenLists(256);
    MakeFontLists(state.FontSmall, "Arial", 15);
    state.FontMedium = glGenLists(256);
    MakeFontLists(state.FontMedium, "Arial", 20);
    state.FontLarge = glGenLists(256);
    MakeFontLists(state.FontLarge, "Arial", 30);
}

void SetFixedGLState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);

    glLightfv(GL_LIGHT1, GL_AMBIENT, White);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT1, GL_SPECULAR, White);
    glLightfv(GL_LIGHT1, GL_POSITION, LightPos1);

    glLightfv(GL_LIGHT2, GL_AMBIENT, White);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT2, GL_SPECULAR, White);
    glLightfv(GL_LIGHT2, GL_POSITION, LightPos2);

    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
}
