#pragma once
// Scene data: JSON, one file per scene, comments allowed.
//
//   {
//     "prefabs": { "post": { "name": "Post", "components": [ ... ] } },   // optional, local templates
//     "objects": [
//       { "name": "AimCamera", "tag": "Untagged", "active": true,
//         "position": [-9.8, 1.9, 0.4], "euler": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "class": "Camera", "fov": 60 }, { "class": "CamRot", "MouseSpeed": 0.3 } ],
//         "children": [ ... ] },
//       { "prefab": "ring_target", "name": "ArcheryTarget", "position": [12, 1.9, 0.4],
//         "components": [ { "class": "RingTarget", "radius": 1.2 } ],        // merged by class, in order
//         "overrides": { "Face/Rim": { "active": false } } }                  // a part of the prefab
//     ]
//   }
//
// A prefab is data/prefabs/NAME.json holding one object entry (or a local "prefabs" entry). An instance's
// own keys replace the prefab root's; its components merge into the prefab's by class (the n-th of a
// class into the n-th); its children are added after the prefab's. A field that refers to an object
// holds a path from the top of the scene ("UI/Dialog/NextBtn"), a path within the enclosing prefab
// instance ("~" is its root, "~/Bow/String" a part), or "@prefab:NAME" for a template to spawn copies of.
//
// Errors name the file, the object path and the field; any error and nothing of the scene is kept.

#include <memory>
#include <string>
#include <vector>

#include "platform/object/game_object.h"

namespace toval {

class Engine;

struct SceneBuildResult {
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<GameObject>> objects;    // the scene, parents before children
    std::vector<std::unique_ptr<GameObject>> templates;  // prefabs named by "@prefab:" fields
};

// Builds the objects of a scene without waking them. `where` names the file in errors.
SceneBuildResult buildScene(Engine& engine, const std::string& text, const std::string& where);

}  // namespace toval
