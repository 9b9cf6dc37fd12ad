#pragma once
// Scene data: JSON, one file per scene, comments allowed.
//
//   {
//     "templates": { "post": { "name": "Post", "components": [ ... ] } },   // optional, local templates
//     "objects": [
//       { "name": "AimCamera", "tag": "Untagged", "active": true,
//         "position": [-9.8, 1.9, 0.4], "euler": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "class": "Camera", "fov": 60 }, { "class": "CamRot", "MouseSpeed": 0.3 } ],
//         "children": [ ... ] },
//       { "template": "ring_target", "name": "ArcheryTarget", "position": [12, 1.9, 0.4],
//         "components": [ { "class": "RingTarget", "radius": 1.2 } ],        // merged by class, in order
//         "overrides": { "Face/Rim": { "active": false } } }                  // a part of the template
//     ]
//   }
//
// A template is data/templates/NAME.json holding one object entry (or a local "templates" entry). An instance's
// own keys replace the template root's; its components merge into the template's by class (the n-th of a
// class into the n-th); its children are added after the template's. An override patches its part the same
// way, but names no template and overrides no parts of its own. A field that refers to an object holds a path
// from the top of the scene ("UI/Dialog/NextBtn"), a path within the enclosing template instance ("~" is its
// root, "~/Bow/String" a part), or "@template:NAME" for a template to spawn copies of; one a script cannot work
// without (the shot controller's cameras) must be set.
//
// Errors name the file with the line and column of the key at fault (a template's own file for the parts it
// gives), the object path and the field; any error and nothing of the scene is kept.
//
// The limits lie far above the game's own scenes (the largest holds some 180 objects four deep, its
// templates two within each other) and keep a damaged or hostile file from taking the stack, the memory or
// minutes: a template may not lie within itself, not even through a child. Parts that cost memory or time
// for as long as they are there (colliders, particle effects ...) are limited per scene by their class
// (ClassInfo::mostInAScene): the first one past the limit is the error.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/scene_object.h"

namespace toval {

class Engine;

inline constexpr std::size_t kMostTemplateDepth = 16;                // templates within templates, children too
inline constexpr std::size_t kMostObjectDepth = 64;                  // objects within objects, templates expanded
inline constexpr std::size_t kMostObjects = 20000;                   // objects of a scene, templates expanded
inline constexpr std::size_t kMostReferences = 20000;                // paths to objects its fields give
inline constexpr std::size_t kMostTemplateBytes = 64 * 1024 * 1024;  // template text its instances copy
inline constexpr std::size_t kMostNameBytes = 256;                   // an object's name

struct SceneBuildResult {
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<SceneObject>> objects;    // the scene, parents before children
    std::vector<std::unique_ptr<SceneObject>> templates;  // templates named by "@template:" fields
};

// Builds the objects of a scene without waking them. `where` names the file in errors.
SceneBuildResult buildScene(Engine& engine, const std::string& text, const std::string& where);
// Builds the template `name` on its own, to check it: everything but the paths to objects of the scene
// around it, which only a scene that holds it can tell.
SceneBuildResult buildTemplate(Engine& engine, const std::string& name, const std::string& where);

}  // namespace toval
