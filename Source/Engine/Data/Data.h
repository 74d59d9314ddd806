#pragma once

// Authored content: the component registry and the data files of scenes and templates.
//
// README
// ======
//
// Registering a component type (Registration.h)
// ---------------------------------------------
//     Register<Transparency>("Transparency")
//         .Field("baseAlpha", &Transparency::baseAlpha)
//         .Field("alpha", &Transparency::alpha, &Transparency::SetAlpha)   // getter, setter
//         .Method("FadeIn", &Transparency::FadeInVoid);
// A field's default is what the constructor set; a file gives only what differs. The same
// description serves loading, cloning (Scene::Clone copies every registered field, remapping
// references into the cloned tree) and error messages. Field types: FieldCodec.h (bool, int,
// float, double, std::string, named enums, Float2, Float3, Int3, Rotation, Rgba, Ref<GameObject>,
// Ref<C>, ContentPath, AuthoredEvent<...> and std::vector of these). Enum names:
// ROLLOVER_ENUM_NAMES(GameState, LOADING, PLAYING, ...) next to the enum (FieldCodec.h).
//
// The file format (DataLoader.h loads it)
// ---------------------------------------
// Strict JSON (no comments), UTF-8. A scene file and a template file look the same:
//
//     { "objects": [
//         { "name": "Game Manager", "id": "manager", "active": true,
//           "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//           "components": [
//             { "type": "GameManager", "enabled": true, "titleDuration": 2.0,
//               "state": "PLAYING", "tint": "#ff8800", "cube": {"template": "Templates/Cube.json"},
//               "camera": "Main Camera", "undo": "#undo",
//               "onRestart": [ { "target": "Canvas/Undo Button", "component": "UndoButton",
//                                "method": "Show", "argument": true } ] } ],
//           "children": [ ... objects ... ] } ] }
//
// Objects: "name" is required; "active" (default true), "position", "rotation" (Euler degrees
// [x, y, z], applied z, x, y), "scale" are the local pose; "components" and "children" keep
// their order. No other keys. Components: "type" is the registered name, "enabled" is optional;
// every other key is a registered field of that type, and fields left out keep the default.
//
// References (Ref<GameObject>, Ref<C>, targets of authored calls) name an object of the same
// file by its path or by an id:
//   - a path: the names from a root object down, joined by "/": "Canvas/Undo Button". Paths
//     start at the file's roots (a template's paths start with its root's name). A path that
//     two objects share, or a name containing "/", cannot be used: give the object an id.
//   - "#undo": the object whose "id" is "undo"; ids are optional and unique within a file.
//   - {"template": "Templates/Option.json"}: the root of a template file (content path).
//   - null: no object.
// For Ref<C> the reference takes the first component of type C on that object. References to
// objects that do not exist, or lack the component, are errors of the load.
//
// Authored events (AuthoredEvent.h) are lists of calls; "target" defaults to the object that
// holds the event; "argument" is a bool, number or string and must fit the method. A call to a
// method that takes the event's own argument type and gives no "argument" receives the value the
// event is raised with (a slider's onChange passing the value on).
//
// Content paths (ContentPath fields, template references) are relative to the content root
// (LoadOptions::contentRoot, by default the folder of the loaded file; the game passes its
// Content/ folder so that scenes and templates in subfolders agree): absolute paths, ".."
// leaving the root and symbolic links leading out of it are refused, and the file must exist.
//
// Templates
// ---------
// A template file holds exactly one root object. Loading it (DataLoader::LoadTemplate, or a
// {"template": ...} reference in a field) puts the tree under the scene's template holder, an
// inactive root object named "Templates": the template keeps its own active flags, but nothing in
// it wakes, starts, runs or is found by Scene::Find, while Scene::Clone copies it as authored
// (its root's own flag, usually active) under any parent. Each template file is loaded once per
// scene; later references share the tree.
//
// Errors
// ------
// Every load is all or nothing: problems throw DataError, whose diagnostics name the file, line
// and column (FILE:LINE:COL: message) and say what was expected, e.g.
//   Main.json:12:30: GameManager.titleDuration: expected a number, got the string "long"
// Every problem of a file is reported (a syntax error stops at the first); the scene stays as it
// was. Objects are added only after the whole load checked out, in one Scene::AwakeBatch, so that
// no Awake sees a field unset.

#include "Engine/Data/AuthoredEvent.h"
#include "Engine/Data/ContentPath.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/Registration.h"
#include "Engine/Scene/ComponentRegistry.h"
