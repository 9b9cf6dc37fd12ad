#pragma once

namespace toval {

// What scene data names outside the scene, in the game's other data files.
enum class Named { SoundClip, Sprite, Texture };

}  // namespace toval
