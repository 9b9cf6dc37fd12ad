#pragma once
// What a page hears that SDL's browser events leave out, told as the SDL events the window already reads:
// the tab hidden or shown (the phone locked, another app in front) is the app going to the background and
// coming back, as on Android; the browser's back button is the back key, one press a page.

namespace toval {

// Starts listening, once; later calls do nothing.
void watchBrowserEvents();

}  // namespace toval
