// This file embeds JavaScript (EM_ASM), which the C++ formatter would break.
// clang-format off
#include "engine/backend/web/WebKeyboard.h"

#include <emscripten.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace engine {
namespace {
const TouchScreenKeyboard* gShown = nullptr;
}  // namespace

void SyncWebKeyboard(Input& input) {
  const TouchScreenKeyboard* open = input.keyboard();
  if (open == gShown) return;
  gShown = open;
  if (!open) {
    EM_ASM({
      var field = document.getElementById('korvel-keyboard');
      if (field) { field.value = ""; field.blur(); }
    });
    return;
  }
  EM_ASM({
    var field = document.getElementById('korvel-keyboard');
    if (!field) {
      field = document.createElement('input');
      field.id = 'korvel-keyboard';
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('autocorrect', 'off');
      field.setAttribute('spellcheck', 'false');
      // Kept on the page (a hidden field gets no keyboard) but out of sight; 16 px stops phones
      // from zooming in on it.
      field.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;font-size:16px;border:0;padding:0';
      field.addEventListener('input', function() {
        Module.ccall('korvel_web_keyboard_text', null, ['string'], [field.value]);
      });
      document.body.appendChild(field);
    }
    field.type = $0 ? 'password' : 'text';
    field.value = UTF8ToString($1);
    field.focus();
  }, open->secure() ? 1 : 0, open->text().c_str());
}

bool WebKeyboardHasFocus() {
  return gShown && EM_ASM_INT({
           var field = document.getElementById('korvel-keyboard');
           return field && document.activeElement === field ? 1 : 0;
         }) != 0;
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void korvel_web_keyboard_text(const char* text) {
  engine::App* app = engine::App::Current();
  if (!app || !text) return;
  if (engine::TouchScreenKeyboard* keyboard = app->engine().input().keyboard()) keyboard->SetText(text);
}
// clang-format on
