#pragma once
// The on-screen keyboard in a browser: while the game has a TouchScreenKeyboard open, a hidden
// text field of the page holds the focus, so a phone shows its own keyboard (a secure keyboard
// gets a password field: masked, no suggestions). The field's text is the keyboard's text, kept
// in step on every change (typing, deleting, pasting); Return and Escape still come as keys.
namespace engine {

class Input;

// Once a frame: shows and focuses the field when a keyboard opens, and blurs it when it closes.
void SyncWebKeyboard(Input& input);
// The field has the focus: its keys are the field's to take, not the game's.
bool WebKeyboardHasFocus();

}  // namespace engine
