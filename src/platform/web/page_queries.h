#pragma once
// What the page may ask the game, so that a test or a tool can play it as a player would:
//   Module.tovalLocateControl("PlayBtn")  {x, y} in CSS pixels from the canvas's top left, or null
//   Module.tovalActiveScene()             the name of the scene being played

namespace toval {

class Engine;

// From now on the page asks `engine`, which must outlive the page's questions.
void answerPageQueries(Engine& engine);

}  // namespace toval
