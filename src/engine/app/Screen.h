#pragma once
// The screen the game draws on, in pixels, origin bottom-left. Backends keep it up to date.
namespace engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Screen {
  int width = 1080;
  int height = 1920;
  float dpiScale = 1;
  ScreenRect safeArea{0, 0, 1080, 1920};
  bool fullScreen = false;

  void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, float(w), float(h)};
  }
};

}  // namespace engine
