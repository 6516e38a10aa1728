/*
 * Builds the advert objects: the manager and its two advert components on the given root, and a
 * separate canvas whose panel gets a video screen and a banner strip. Each builder creates its
 * part, stores the links the panel needs and leaves the part inactive, so no advert shows until
 * something activates it.
 */
#include "scenes/AdvertScreens.h"

#include "economy/Ads_Manager.h"
#include "economy/AdvertPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PopUpWindow.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::GameObject;
using namespace style;

namespace {

constexpr engine::Vec4 kVideoBack{0.01f, 0.01f, 0.03f, 1};
constexpr engine::Vec4 kBannerBack{0.95f, 0.95f, 0.98f, 1};
constexpr engine::Vec4 kBannerInk{0.10f, 0.12f, 0.20f, 1};

void BuildVideo(GameObject& canvas, AdvertPanel& panel) {
  GameObject& video = Stretched(canvas, "Video");
  video.AddComponent<ui::Image>().SetColor(kVideoBack);  // takes every touch behind it
  Label(Spanning(video, "Caption", {0, 0.55f}, {1, 0.65f}), "ADVERTISEMENT", kHeadingSize, ui::FontStyle::Bold,
        kTextDim);
  Label(Spanning(video, "Line", {0, 0.47f}, {1, 0.53f}), "Your game continues in", kBodySize, ui::FontStyle::Regular,
        kTextDim);
  // The panel keeps this label, the one text here that it has a link to; "5" is just its initial
  // text.
  panel.countdownText =
      &Label(Spanning(video, "Countdown", {0, 0.32f}, {1, 0.46f}), "5", kTitleSize, ui::FontStyle::Bold, kAccent);
  // Anchored to the top right corner, with the offset going left by the margin and down by the
  // margin plus 60.
  GameObject& close = Anchored(video, "Close", {1, 1}, {-kMargin, -kMargin - 60}, {kTouchSize, kTouchSize});
  UI_Touch& touch = PopUpButton(close, "", icon::kClose, kPanelRaised);
  // The handler holds the panel by reference. The panel sits on the canvas that also holds this
  // button, and has to exist whenever the button can be pressed.
  touch.TouchEvent.Subscribe(&panel, [&panel] { panel.Close(); });
  panel.videoPanel = &video;
  video.SetActive(false);
}

void BuildBanner(GameObject& canvas, AdvertPanel& panel) {
  // Both anchors are the same point, the middle of the top edge, so the strip does not stretch
  // with the canvas and its size comes from the size delta alone. With the pivot at its own top
  // centre it hangs down 150 units and reaches 480 to either side. The "AD" mark takes the left
  // fifth, 192 units, and the text the other 768.
  GameObject& banner = Spanning(canvas, "Banner", {0.5f, 1}, {0.5f, 1});
  RectOf(banner).SetPivot({0.5f, 1});
  RectOf(banner).SetSizeDelta({960, 150});
  auto& strip = banner.AddComponent<ui::Image>();
  strip.SetColor(kBannerBack);
  strip.SetRaycastTarget(false);  // the end screens under it stay usable
  Label(Spanning(banner, "Ad", {0, 0}, {0.2f, 1}), "AD", kBodySize, ui::FontStyle::Bold, kDanger);
  Label(Spanning(banner, "Text", {0.2f, 0}, {1, 1}), "Your banner here", kBodySize, ui::FontStyle::Regular, kBannerInk);
  panel.bannerStrip = &banner;
  banner.SetActive(false);
}

}  // namespace

Ads_Manager& AddAdverts(GameObject& root, const std::string& gameId, bool testMode) {
  auto& video = root.AddComponent<Ads_Video>();
  auto& banner = root.AddComponent<Ads_Banner>();
  auto& manager = root.AddComponent<Ads_Manager>();
  manager.googlePlayStoreId = gameId;
  manager.testMode = testMode;
  // The manager reaches the two components through these links, so both are created before it is
  // wired.
  manager.adsVideo = &video;
  manager.adsBanner = &banner;

  GameObject& canvas = MakeCanvas(root.scene(), "AdvertCanvas", kAdvertCanvasOrder, &root);
  auto& panel = canvas.AddComponent<AdvertPanel>();
  BuildVideo(canvas, panel);
  BuildBanner(canvas, panel);
  return manager;
}

}  // namespace Korvel
